// The full-width equivalent: the generated width table against Debian's EastAsianWidth.txt at
// every code point, the clusters a Japanese text meets, and the check boxes. The data file comes
// from Debian's unicode-data, which scripts/setup.sh installs: a missing file fails the test.
#include "core/width.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/cp932_membership.h"
#include "core/grapheme_count.h"
#include "core/text_details.h"
#include "tests/core/kernel_test_support.h"

namespace core {
namespace {

constexpr const char* kWidthFile = "/usr/share/unicode/EastAsianWidth.txt";

// Each code point's class as the file gives it: its rows, and for the rest the defaults its
// header states (checked to be stated there).
std::vector<std::string> ReferenceClasses() {
  std::ifstream in(kWidthFile);
  EXPECT_TRUE(in) << kWidthFile << " is missing: scripts/setup.sh installs unicode-data";
  std::vector<std::string> classes(0x110000, "N");
  std::string head;
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind('#', 0) == 0) {
      head += line + "\n";
      continue;
    }
    line = line.substr(0, line.find('#'));
    if (line.find(';') != std::string::npos) rows.push_back(line);
  }
  EXPECT_NE(head.find("@missing: 0000..10FFFF; N"), std::string::npos);
  const struct {
    const char* stated;
    char32_t first;
    char32_t last;
  } wide[] = {{"U+3400..U+4DBF", 0x3400, 0x4DBF}, {"U+4E00..U+9FFF", 0x4E00, 0x9FFF},
              {"U+F900..U+FAFF", 0xF900, 0xFAFF}, {"U+20000..U+2FFFD", 0x20000, 0x2FFFD},
              {"U+30000..U+3FFFD", 0x30000, 0x3FFFD}};
  for (const auto& range : wide) {
    EXPECT_NE(head.find(range.stated), std::string::npos) << range.stated;
    for (char32_t cp = range.first; cp <= range.last; ++cp) classes[cp] = "W";
  }
  for (const std::string& row : rows) {
    const std::size_t semicolon = row.find(';');
    const std::string codes = row.substr(0, semicolon);
    std::string value = row.substr(semicolon + 1);
    value = value.substr(0, value.find_first_of(" \t\r"));
    const std::size_t dots = codes.find("..");
    const auto first = static_cast<char32_t>(std::stoul(codes.substr(0, dots), nullptr, 16));
    const auto last = dots == std::string::npos ? first : static_cast<char32_t>(std::stoul(codes.substr(dots + 2), nullptr, 16));
    for (char32_t cp = first; cp <= last; ++cp) classes[cp] = value;
  }
  return classes;
}

TEST(Width, TableMatchesEastAsianWidthAtEveryCodePoint) {
  const std::vector<std::string> classes = ReferenceClasses();
  int wrong = 0;
  for (char32_t cp = 0; cp < 0x110000 && wrong < 10; ++cp) {
    const std::string& c = classes[cp];
    // A is wide where code page 932 holds it as double-byte: held, and not one of the private
    // use characters of the single bytes A0 and FD-FF (none of the ASCII or katakana bytes is A).
    const bool singleByte = cp >= 0xF8F0 && cp <= 0xF8F3;
    const int expected = c == "W" || c == "F" ? 2 : c == "A" && IsInCp932(cp) && !singleByte ? 2 : 1;
    if (detail::WidthHalvesOf(cp) != expected) {
      ++wrong;
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp) << " is " << c << ", width "
                    << detail::WidthHalvesOf(cp) << " in halves, expected " << expected;
    }
  }
  EXPECT_EQ(detail::WidthHalvesOf(0x110000), 1);
}

// What a Japanese text meets, each with its width in half cells.
TEST(Width, ClustersTakeTheirFirstCodePointsWidth) {
  const struct {
    const char* name;
    std::u16string text;
    std::int64_t halves;
  } rows[] = {
      // One cluster, but the half-width voiced marks are spacing letters a half cell wide.
      {"HalfWidthKanaWithVoicedMark", u"\uFF76\uFF9E", 2},
      {"HalfWidthKanaWithSemiVoicedMark", u"\uFF8A\uFF9F", 2},
      {"KanaWithCombiningVoicedMark", u"\u304B\u3099", 2},
      {"KanaWithSpacingVoicedMark", u"\u304B\u309B", 4},
      {"FamilyEmojiOfEightUnits", u"\U0001F468\u200D\U0001F469\u200D\U0001F466", 2},
      {"SmileWithPresentationSelector", u"\u263A\uFE0F", 2},
      {"SmileAlone", u"\u263A", 1},
      {"DigitKeycap", u"1\uFE0F\u20E3", 2},
      {"Flag", u"\U0001F1EF\U0001F1F5", 2},
      {"LoneRegionalIndicator", u"\U0001F1EF", 1},
      {"AccentedLetterPrecomposed", u"\u00E9", 1},
      {"AccentedLetterDecomposed", u"e\u0301", 1},
      {"CircledDigitHeldByCodePage932", u"\u2460", 2},
      {"CurlyQuotesHeldByCodePage932", u"\u201C\u201D", 4},
      {"EmDashNotHeld", u"\u2014", 1},
      {"HorizontalBarHeld", u"\u2015", 2},
      {"GreekAndCyrillic", u"\u03B1\u042F", 4},
      {"SectionSign", u"\u00A7", 2},
      {"KanjiWithIdeographicVariationSelector", u"\u845B\U000E0100", 2},
      {"KanjiOutsideTheBmp", u"\U00020BB7", 2},
      {"FullWidthForms", u"\uFF21\uFF11", 4},
      {"AsciiAndKanji", u"ab\u6F22", 4},
      {"LoneSurrogate", u"\xD800", 1},
      {"MarkAtTheStart", u"\u0301", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CountGraphemes(row.text).halves, row.halves);
    ForEachRunnableKernel([&](Kernel kernel) {
      // Long enough for the vector loop, and at both ends of a step.
      const std::u16string text = std::u16string(63, u'\u3042') + u'\n' + row.text + u'\n' + std::u16string(70, u'a');
      EXPECT_EQ(MeasureTextWith(text, kernel).graphemes.halves, 126 + 1 + row.halves + 1 + 70);
    });
  }
}

TEST(Width, CheckBoxesLeaveOutWhatTheCountLeavesOut) {
  const std::u16string text = u"\u3042 \u3000\ta\r\nb";  // 2 + 1 + 2 + 1 + 1 + line break + 1
  const struct {
    const char* name;
    CountOptions options;  // line breaks, half-width spaces, full-width spaces, tabs
    std::int64_t halves;
  } rows[] = {
      {"Default", CountOptions{}, 8},
      {"Everything", {true, true, true, true}, 9},
      {"Nothing", {false, false, false, false}, 4},
      {"NoHalfWidthSpace", {false, false, true, true}, 7},
      {"NoFullWidthSpace", {false, true, false, true}, 6},
      {"NoTab", {false, true, true, false}, 7},
  };
  const GraphemeCounts g = CountGraphemes(text);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(g.CountedHalves(row.options), row.halves);
  }
  // A space that shares its cluster counts whatever the box.
  EXPECT_EQ(CountGraphemes(u" \u0301").CountedHalves(CountOptions{false, false, false, false}), 1);
}

TEST(Width, FullWidthTextShowsAHalfOnlyWhenThereIsOne) {
  EXPECT_EQ(FullWidthText(0), "0");
  EXPECT_EQ(FullWidthText(1), "0.5");
  EXPECT_EQ(FullWidthText(26), "13");
  EXPECT_EQ(FullWidthText(31), "15.5");
}

}  // namespace
}  // namespace core
