// Lines too wide: subtitle and headline limits at, under and just over their width, half-width
// katakana, every kind of line end, and the limit as a user writes it.
#include "core/line_width.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

std::u16string Kanji(std::size_t n) { return std::u16string(n, u'\u6F22'); }

struct Expected {
  std::int64_t line;
  std::int64_t halves;
  std::size_t offset;
  std::size_t units;
};

TEST(LineWidth, ListsTheLinesWiderThanTheLimit) {
  const std::u16string halfKana(26, u'\uFF71');  // ｱ, 13 full-width
  const struct {
    const char* name;
    std::u16string text;
    std::int64_t limitHalves;
    std::vector<Expected> wide;
  } rows[] = {
      // A subtitle line holds 13: 12.5 and 13 pass, 13.5 does not.
      {"SubtitleUnderAtAndOver", Kanji(12) + u"a\r\n" + Kanji(13) + u"\r\n" + Kanji(13) + u"a", 26,
       {{3, 27, 30, 14}}},
      // A headline holds 15.5: 15 and 15.5 pass, 16 does not.
      {"HeadlineUnderAtAndOver", Kanji(15) + u"\r\n" + Kanji(15) + u"a\r\n" + Kanji(16), 31, {{3, 32, 35, 16}}},
      {"HalfWidthKatakanaAtAndOver", halfKana + u"\r\n" + halfKana + u"\uFF71", 26, {{2, 27, 28, 27}}},
      // A voiced mark takes its half cell: 12 ｶﾞ and one ｱ are 12.5, then 13.5.
      {"HalfWidthVoicedMarks", std::u16string(u"\uFF76\uFF9E").append(u"\uFF76\uFF9E\uFF76\uFF9E\uFF76\uFF9E") +
                                    u"\uFF71\n\uFF76\uFF9E\uFF76\uFF9E\uFF76\uFF9E\uFF76\uFF9E\uFF71",
       8, {{1, 9, 0, 9}, {2, 9, 10, 9}}},
      // Spaces and tabs take room whatever the check boxes; the line break does not.
      {"SpacesCountTheBreakDoesNot", Kanji(12) + u"\u3000\r\n" + Kanji(11) + u" \t \r\n", 25, {{1, 26, 0, 13}}},
      // A lone CR or LF ends a line as CR LF does.
      {"LoneCrAndLfEndLines", u"aaa\rbbbb\ncc\r\ndddd", 3, {{2, 4, 4, 4}, {4, 4, 13, 4}}},
      {"EmptyLinesAndBreakAtTheEnd", u"\r\n\r\naaaa\r\n", 3, {{3, 4, 4, 4}}},
      {"NoLimitListsNothing", Kanji(100), 0, {}},
      {"EmptyText", u"", 1, {}},
      {"EmojiAndFlagOneEach", u"\U0001F468\u200D\U0001F469\u200D\U0001F466\U0001F1EF\U0001F1F5a", 4, {{1, 5, 0, 13}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<WideLine> found = FindWideLines(row.text, row.limitHalves);
    ASSERT_EQ(found.size(), row.wide.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      EXPECT_EQ(found[k].line, row.wide[k].line) << k;
      EXPECT_EQ(found[k].halves, row.wide[k].halves) << k;
      EXPECT_EQ(found[k].offset, row.wide[k].offset) << k;
      EXPECT_EQ(found[k].units, row.wide[k].units) << k;
    }
  }
}

// A line on every line: many short lines cost a pass, not a pass each.
TEST(LineWidth, EveryLineOverAHundredThousandLines) {
  std::u16string text;
  for (int k = 0; k < 100000; ++k) text += u"\u6F22\u6F22a\r\n";
  const std::vector<WideLine> found = FindWideLines(text, 4);
  ASSERT_EQ(found.size(), 100000u);
  EXPECT_EQ(found.back().line, 100000);
  EXPECT_EQ(found.back().halves, 5);
}

TEST(LineWidth, ParsesALimitAsAUserWritesIt) {
  const struct {
    const char* text;
    std::optional<std::int64_t> halves;
  } rows[] = {
      {"13", 26},       {"15.5", 31},     {" 13.0\t", 26},  {"13.50", 27},      {"0", 0},
      {"1000", 2000},   {"0.5", 1},       {"1000.5", {}},   {"-1", {}},         {"1e9", {}},
      {"1000000000", {}}, {"99999999999999999999", {}}, {"text", {}}, {"", {}}, {"13.", {}},
      {".5", {}},       {"13.25", {}},    {"13 5", {}},     {"+13", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseLineWidthLimit(std::string_view(row.text)), row.halves);
    const std::string narrow(row.text);
    EXPECT_EQ(ParseLineWidthLimit(std::u16string(narrow.begin(), narrow.end())), row.halves);
  }
  EXPECT_EQ(ParseLineWidthLimit(std::u16string_view(u"\uFF11\uFF13")), std::nullopt);  // full-width digits
}

}  // namespace
}  // namespace core
