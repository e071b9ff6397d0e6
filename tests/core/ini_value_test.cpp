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

// A key read whole takes no leading digits of something else for a number.
TEST(ParseIniWholeNumber, TakesOnlyAWholeNumber) {
  const struct {
    const char* name;
    std::u16string value;
    std::optional<std::int32_t> expected;
  } rows[] = {
      {"Digits", u"27", 27},           {"Blanks", u" \t27 ", 27},    {"Negative", u"-1", -1},
      {"Plus", u"+4", 4},              {"Zero", u"0", 0},            {"PastTheRange", u"99999999999", 2147483647},
      {"Exponent", u"1e9", {}},        {"Fraction", u"13.5", {}},    {"Letters", u"text", {}},
      {"Empty", u"", {}},              {"SignOnly", u"-", {}},       {"InnerBlank", u"1 2", {}},
      {"FullWidthDigits", u"\uFF12\uFF17", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ParseIniWholeNumber(row.value), row.expected);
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

TEST(SettingsValues, ARangeSkipsClampsOrDefaultsWhatLiesOutside) {
  constexpr std::int32_t kMin = -2147483647 - 1, kMax = 2147483647;
  // As the keys use them: a window state, a font size, a page's columns.
  constexpr IniRange kState{0, 2, OutOfRange::Skip, OutOfRange::Skip};
  constexpr IniRange kFont{1, kMaxFontSize, OutOfRange::Skip, OutOfRange::Clamp};
  constexpr IniRange kColumns{1, 200, OutOfRange::Default, OutOfRange::Default};
  struct Row {
    std::int32_t value;
    std::optional<std::int32_t> state, fontSize, columns;
  };
  const std::vector<Row> rows = {
      {0, 0, std::nullopt, 20},
      {1, 1, 1, 1},
      {2, 2, 2, 2},
      {3, std::nullopt, 3, 3},
      {13, std::nullopt, 13, 13},  // not in the dialog's list, applied all the same
      {72, std::nullopt, 72, 72},
      {73, std::nullopt, 72, 73},
      {200, std::nullopt, 72, 200},
      {201, std::nullopt, 72, 20},
      {-1, std::nullopt, std::nullopt, 20},
      {kMin, std::nullopt, std::nullopt, 20},
      {kMax, std::nullopt, 72, 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(JudgeIniInt(row.value, kState, 0), row.state);
    EXPECT_EQ(JudgeIniInt(row.value, kFont, 9), row.fontSize);
    EXPECT_EQ(JudgeIniInt(row.value, kColumns, 20), row.columns);
  }
  // The whole range takes every value.
  for (std::int32_t value : {kMin, -1, 0, kMax}) EXPECT_EQ(JudgeIniInt(value, IniRange{}, 0), value);
}

}  // namespace
}  // namespace core
