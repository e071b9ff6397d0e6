// The settings file's value rules: integers, the length of a text, on/off, and what each key
// accepts.
#include "core/ini_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings_values.h"

namespace core {
namespace {

TEST(ParseIniInt, ReadsLeadingSignAndDigits) {
  struct Row {
    const char* name;
    std::u16string value;
    std::int32_t expected;
  };
  const std::vector<Row> rows = {
      // Plain numbers, as the program writes them.
      {"Zero", u"0", 0},
      {"Digits", u"6675", 6675},
      {"Negative", u"-1500", -1500},
      {"MinusOne", u"-1", -1},
      {"Plus", u"+12", 12},
      {"LeadingZeros", u"007", 7},
      // Stops at the first other character.
      {"Fraction", u"12.7", 12},
      {"NegativeFraction", u"-0.9", 0},
      {"TrailingGarbage", u"3px", 3},
      {"InnerBlank", u"1 2", 1},
      {"Hexadecimal", u"0x1F", 0},
      {"FullWidthDigits", u"\uFF11\uFF12", 0},
      // No digits at all.
      {"Empty", u"", 0},
      {"Letters", u"abc", 0},
      {"SignOnly", u"-", 0},
      {"TwoSigns", u"--5", 0},
      {"SignThenBlank", u"- 5", 0},
      // Blanks before the number.
      {"LeadingBlanks", u"  \t42", 42},
      // The 32-bit range and past it: the nearest end, never a wrapped number.
      {"Largest", u"2147483647", 2147483647},
      {"Smallest", u"-2147483648", -2147483647 - 1},
      {"JustPastLargest", u"2147483648", 2147483647},
      {"JustPastSmallest", u"-2147483649", -2147483647 - 1},
      {"TwentyDigits", u"99999999999999999999", 2147483647},
      {"ThousandDigitsNegative", u"-" + std::u16string(1000, u'9'), -2147483647 - 1},
      {"HugeThenFraction", u"4294967296.5", 2147483647},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ParseIniInt(row.value), row.expected);
  }
}

TEST(IniTextFromBuffer, EndsAtTheFirstNulAndAtTheLimit) {
  EXPECT_EQ(kIniTextMaxUnits, 32766u);
  struct Row {
    const char* name;
    std::u16string buffer;
    std::size_t expectedLength;
  };
  std::u16string filled(kIniBufferUnits, u'\0');
  filled.replace(0, 5, u"12345");
  const std::vector<Row> rows = {
      {"EmptyBuffer", u"", 0},
      {"AllNul", std::u16string(kIniBufferUnits, u'\0'), 0},
      {"TextThenNuls", filled, 5},
      {"NulInside", std::u16string(u"ab\0cd", 5), 2},
      {"ExactlyTheLimit", std::u16string(kIniTextMaxUnits, u'7'), kIniTextMaxUnits},
      {"OneOverTheLimit", std::u16string(kIniTextMaxUnits + 1, u'7'), kIniTextMaxUnits},
      {"FarOverTheLimit", std::u16string(100000, u'7'), kIniTextMaxUnits},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::u16string_view text = IniTextFromBuffer(row.buffer);
    EXPECT_EQ(text.size(), row.expectedLength);
    EXPECT_EQ(text, std::u16string_view(row.buffer).substr(0, row.expectedLength));
  }
}

TEST(IniOnOff, AnyNonZeroIsOnAndOnIsWrittenAsMinusOne) {
  EXPECT_FALSE(IniIsOn(0));
  for (std::int32_t on : {-1, 1, 2, -2147483647 - 1}) EXPECT_TRUE(IniIsOn(on)) << on;
  EXPECT_EQ(IniOnOff(true), -1);
  EXPECT_EQ(IniOnOff(false), 0);
}

TEST(SettingsValues, KeysSkipWhatTheirTargetRejects) {
  struct Row {
    std::int32_t value;
    std::optional<WindowState> state;
    std::optional<int> check;
    std::optional<float> fontSize;
  };
  const std::vector<Row> rows = {
      {0, WindowState::Normal, 0, std::nullopt},
      {1, WindowState::Minimized, 1, 1.0f},
      {2, WindowState::Maximized, 2, 2.0f},
      {3, std::nullopt, std::nullopt, 3.0f},
      {7, std::nullopt, std::nullopt, 7.0f},
      {-1, std::nullopt, std::nullopt, std::nullopt},
      {9, std::nullopt, std::nullopt, 9.0f},
      {13, std::nullopt, std::nullopt, 13.0f},  // not in the dialog's list, applied all the same
      {72, std::nullopt, std::nullopt, 72.0f},
      {73, std::nullopt, std::nullopt, 72.0f},
      {100000, std::nullopt, std::nullopt, 72.0f},
      {-2147483647 - 1, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(WindowStateFromIni(row.value), row.state);
    EXPECT_EQ(CheckStateFromIni(row.value), row.check);
    EXPECT_EQ(FontSizeFromIni(row.value), row.fontSize);
  }
}

}  // namespace
}  // namespace core
