// Answers with their own limits: which lines are headings and what they state, how a text is
// split into answers, and each answer's count, ratio and verdict.
#include "core/sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

using M = SectionMode;
// Marks an absent bound or ratio in the tables. Zero can't do this job, since a limit of 0
// characters is a real limit with its own rows, and no expected bound or ratio is negative.
constexpr std::int64_t kNone = -1;

// One line of text and what IsHeadingLine must make of it. The name goes into the failure trace,
// because the escaped text says little to a reader.
struct HeadingRow {
  const char* name;
  std::u16string line;
  // When false, mode, min and max are not compared; such rows fill them with None and kNone.
  bool heading;
  // Decides which bounds are set: AtMost has only max, AtLeast only min, Range both, None neither.
  // About states its one number twice, so "300 or so" is 300 and 300.
  SectionMode mode;
  std::int64_t min;  // kNone: none
  // The largest count still allowed, so an exclusive wording is lowered by one: "under 100" is
  // stored as 99. A range written backwards, 600 to 400, is expected as min 400 and max 600.
  std::int64_t max;
};

// Turns a table number into the optional that SectionLimit and SectionFigures hold, so that "no
// limit" and "limit 0" stay different in the comparison. One branch has to name the optional type,
// as nullopt and a plain integer have no common type.
std::optional<std::int64_t> Bound(std::int64_t v) {
  return v == kNone ? std::nullopt : std::optional<std::int64_t>(v);
}

// Headings as entry sheets, grant forms and report questions write them.
const HeadingRow kHeadings[] = {
    // A limit in brackets, with or without other words.
    {"FullWidthParens", u"\u81EA\u5DF1PR\uFF08400\u5B57\u4EE5\u5185\uFF09", true, M::AtMost, kNone, 400},
    {"HalfWidthParens", u"\u5FD7\u671B\u52D5\u6A5F(300\u5B57\u7A0B\u5EA6)", true, M::About, 300, 300},
    {"LenticularRange", u"\u3010\u5B66\u751F\u6642\u4EE3\u306B\u529B\u3092\u5165\u308C\u305F\u3053\u3068\u3011\uFF08200\u5B57\u4EE5\u4E0A400\u5B57\u4EE5\u5185\uFF09", true, M::Range, 200, 400},
    {"MadeWithWords", u"\u554F2 \u3042\u306A\u305F\u306E\u9577\u6240\u3092\u6559\u3048\u3066\u304F\u3060\u3055\u3044\uFF08\u5168\u89D2250\u6587\u5B57\u307E\u3067\uFF09", true, M::AtMost, kNone, 250},
    {"ThousandsComma", u"\u8A2D\u554F\uFF13\uFF1A\u7814\u7A76\u5185\u5BB9\uFF081,000\u5B57\u4EE5\u5185\uFF09", true, M::AtMost, kNone, 1000},
    {"FullWidthDigits", u"\uFF31\uFF12\u3000\u5165\u793E\u5F8C\u306B\u3084\u308A\u305F\u3044\u3053\u3068\uFF08\uFF15\uFF10\uFF10\u5B57\u4EE5\u5185\uFF09", true, M::AtMost, kNone, 500},
    {"SquareFullWidthComma", u"\u7814\u7A76\u306E\u76EE\u7684\uFF3B\uFF12\uFF0C\uFF10\uFF10\uFF10\u5B57\u7A0B\u5EA6\uFF3D", true, M::About, 2000, 2000},
    {"TortoiseShellAbout", u"\u672C\u7814\u7A76\u306E\u72EC\u5275\u6027\u3014\u7D04600\u5B57\u3015", true, M::About, 600, 600},
    {"Under", u"\u5FD7\u671B\u7406\u7531\uFF08100\u5B57\u672A\u6E80\uFF09", true, M::AtMost, kNone, 99},
    {"CharsAlone", u"\u81EA\u7531\u8A18\u8FF0\uFF08400\u6587\u5B57\uFF09", true, M::AtMost, kNone, 400},
    {"AsciiSquare", u"Research plan [800\u5B57\u4EE5\u5185]", true, M::AtMost, kNone, 800},
    {"NumberedNoMark", u"8. \u6700\u5F8C\u306B\u4E00\u8A00\uFF0850\u5B57\uFF09", true, M::AtMost, kNone, 50},
    {"NoteAfterBrackets", u"\u81EA\u5DF1PR\uFF08400\u5B57\u4EE5\u5185\uFF09\u203B\u6539\u884C\u4E0D\u53EF", true, M::AtMost, kNone, 400},
    // A limit at the line's end, only blanks and a full stop after it.
    {"AboutAtEnd", u"\u5FD7\u671B\u52D5\u6A5F 300\u5B57\u7A0B\u5EA6", true, M::About, 300, 300},
    {"AtLeastAtEnd", u"\u8AB2\u984C\u30EC\u30DD\u30FC\u30C8\uFF1A2000\u5B57\u4EE5\u4E0A", true, M::AtLeast, 2000, kNone},
    {"WaveDashRange", u"\u30AC\u30AF\u30C1\u30AB 300\uFF5E400\u5B57", true, M::Range, 300, 400},
    {"UnitAfterBoth", u"\u7814\u7A76\u6982\u8981 400\u5B57\u301C600\u5B57", true, M::Range, 400, 600},
    {"HyphenRange", u"## \u7814\u7A76\u8A08\u753B 800-1200\u5B57", true, M::Range, 800, 1200},
    {"KuraiFullStop", u"\u2605\u6700\u8FD1\u95A2\u5FC3\u3092\u6301\u3063\u305F\u30CB\u30E5\u30FC\u30B9 200\u5B57\u304F\u3089\u3044\u3002", true, M::About, 200, 200},
    {"InnerAtEnd", u"\u8981\u7D04 150\u5B57\u5185\u3000", true, M::AtMost, kNone, 150},
    {"ZengoInBrackets", u"\u25C6\u632B\u6298\u7D4C\u9A13\u3068\u305D\u306E\u4E57\u308A\u8D8A\u3048\u65B9\uFF08400\u5B57\u524D\u5F8C\uFF09", true, M::About, 400, 400},
    // A heading mark: the first limit anywhere in the line counts.
    {"QuestionSentence", u"Q1. \u5B66\u751F\u6642\u4EE3\u306B\u529B\u3092\u5165\u308C\u305F\u3053\u3068\u3092400\u5B57\u4EE5\u5185\u3067\u8FF0\u3079\u3066\u304F\u3060\u3055\u3044\u3002", true, M::AtMost, kNone, 400},
    {"SquareMarkNoLimit", u"\u25A0\u81EA\u5DF1PR", true, M::None, kNone, kNone},
    {"LenticularNoLimit", u"\u3010\u81EA\u5DF1\u7D39\u4ECB\u3011", true, M::None, kNone, kNone},
    {"QAlone", u"Q3", true, M::None, kNone, kNone},
    {"SetsumonSpace", u"\u8A2D\u554F 4 \u3042\u306A\u305F\u306E\u5C06\u6765\u50CF", true, M::None, kNone, kNone},
    {"HashesThenSpace", u"### \u7814\u7A76\u306E\u80CC\u666F", true, M::None, kNone, kNone},
    {"TwoLimitsFirstCounts", u"Q4 200\u5B57\u4EE5\u4E0A\u3067\uFF08400\u5B57\u4EE5\u5185\uFF09", true, M::AtLeast, 200, kNone},
    {"RangeWithComma", u"\u25CF\u7814\u7A76\u8A08\u753B\uFF081,000\uFF5E2,000\u5B57\uFF09", true, M::Range, 1000, 2000},
    {"ReversedRange", u"\u25CB\u88DC\u8DB3\uFF08600\u301C400\u5B57\uFF09", true, M::Range, 400, 600},
    {"LimitOfZero", u"\u5099\u8003\uFF080\u5B57\uFF09", true, M::AtMost, kNone, 0},
    {"HugeLimitIsNone", u"\u25A0\u5927\u304D\u3044\uFF081000000000000000000000000000000\u5B57\u4EE5\u5185\uFF09", true, M::None, kNone, kNone},
    // Body lines that are no heading.
    {"NumberInSentence", u"400\u5B57\u306E\u4F5C\u6587\u3092\u66F8\u3044\u305F", false, M::None, kNone, kNone},
    {"LimitMidSentence", u"\u79C1\u306F\u5927\u5B66\u3067400\u5B57\u4EE5\u5185\u306E\u8981\u7D04\u3092\u6BCE\u9031\u66F8\u304D\u307E\u3057\u305F\u3002", false, M::None, kNone, kNone},
    {"IndentedMarkIsBody", u"\u3000\u25CB\u25CB\u5927\u5B66\u3067\u5B66\u3093\u3060\u3053\u3068", false, M::None, kNone, kNone},
    {"HashWithoutSpace", u"#\u30BF\u30B0\u4ED8\u3051\u3057\u305F", false, M::None, kNone, kNone},
    {"MonTaiIsNoMark", u"\u554F\u984C1\u306B\u3064\u3044\u3066\u8003\u3048\u305F", false, M::None, kNone, kNone},
    {"YenIsNoUnit", u"\u4E88\u7B97\u306F3,000\u5186\u4EE5\u5185\u3067", false, M::None, kNone, kNone},
    {"HugeLimitAtEnd", u"\u5408\u8A081000000000000000000000000000000\u5B57", false, M::None, kNone, kNone},
    {"ZeroUnderIsNoLimit", u"\u3053\u308C\u306F0\u5B57\u672A\u6E80", false, M::None, kNone, kNone},
    {"Empty", u"", false, M::None, kNone, kNone},
};

// Runs every row through IsHeadingLine and compares both its answer and the limit it writes
// through the pointer.
TEST(SectionHeading, ParsesEachStyle) {
  for (const HeadingRow& row : kHeadings) {
    SCOPED_TRACE(row.name);
    // Starts with values no row expects, so a heading without a limit passes only if the call
    // resets the mode and both bounds. With an empty start value, a call that wrote nothing would
    // go unnoticed.
    SectionLimit limit{SectionMode::Range, 7, 7};
    EXPECT_EQ(IsHeadingLine(row.line, &limit), row.heading);
    // For a body line only the returned false matters; what the call leaves in limit is not
    // checked.
    if (!row.heading) continue;
    EXPECT_EQ(limit.mode, row.mode);
    EXPECT_EQ(limit.min, Bound(row.min));
    EXPECT_EQ(limit.max, Bound(row.max));
  }
}

// Pins the length rule at its edge: a line of exactly kMaxHeadingUnits UTF-16 units is still a
// heading, one unit more is not.
TEST(SectionHeading, LongLineIsNoHeading) {
  const std::u16string tail = u"\uFF08400\u5B57\u4EE5\u5185\uFF09";
  // The tail is 8 units, so the filler takes kMaxHeadingUnits less 8 and the sum lands exactly on
  // the maximum. The maximum must not be smaller than the tail, or this unsigned subtraction wraps
  // round.
  std::u16string line(kMaxHeadingUnits - tail.size(), u'\u3042');
  line += tail;
  EXPECT_TRUE(IsHeadingLine(line));
  // The extra unit goes in front, so the bracketed limit stays at the line's end and length is the
  // only thing that changes.
  line.insert(0, u"\u3042");
  EXPECT_FALSE(IsHeadingLine(line));
  // Without the length rule, the limit is still read from the line.
  EXPECT_EQ(FindSectionLimit(line).max, 400);
}

// One answer as the table expects it: under the default check boxes and under
// {line breaks counted, half- and full-width spaces not counted}.
struct AnswerRow {
  std::u16string title;  // the heading line, or the untitled answer's name
  // Without the line breaks at either end, while breaks between two body lines stay in. Blank
  // lines after a heading or before the next one therefore never show up here.
  std::u16string body;
  // Under the default options, where spaces count and line breaks don't.
  std::int64_t characters;
  // A CR LF pair adds one, not two: 8 characters, a break and 3 characters give 11 by default and
  // 12 here. A space works the other way: nine letters and one space give 10 by default and 9
  // here.
  std::int64_t charactersOther;
  // A whole percentage of the default count: 12 of 11 is 109. A range is measured against its
  // upper end, so 3 characters of "3 to 5" are 60, and an at-least limit against its minimum, so 2
  // of 5 are 40. A limit of 0 has no ratio, as there is nothing to divide by.
  std::int64_t ratio;  // kNone: none
  // Also for the default count. In a range it follows the two ends and not the percentage: 3 of "3
  // to 5" is Within although its ratio is only 60.
  SectionVerdict verdict;
};

struct SplitRow {
  const char* name;
  std::u16string text;
  // In text order. An empty list means the text yields no answer at all, as for a text of line
  // breaks alone.
  std::vector<AnswerRow> answers;
};

// The default letter is one UTF-16 unit and neither a space nor a break, so n is the expected
// count under both sets of options.
std::u16string Repeat(std::size_t n, char16_t c = u'\u3042') { return std::u16string(n, c); }

using V = SectionVerdict;
// Stands for the title of text before the first heading. The split test puts it in itself when a
// section's untitled flag is set, so a wrong flag shows up as a wrong title.
const std::u16string kUntitled = u"(\u898B\u51FA\u3057\u306A\u3057)";

// Texts with the answers they must split into. The numbers sit on the edges of the verdicts:
// "about 20" allows 18 to 22, so 17 is Few and 23 is Many, and a limit of 0 is Enough when empty
// and Over from the first character.
std::vector<SplitRow> SplitRows() {
  return {
      {"EmptyText", u"", {}},
      {"OnlyBreaks", u"\r\n\r\n", {}},
      {"NoHeading", u"\u305F\u3060\u306E\u6587\u7AE0\u3067\u3059\u3002\r\n\u4E8C\u884C\u76EE", {{kUntitled, u"\u305F\u3060\u306E\u6587\u7AE0\u3067\u3059\u3002\r\n\u4E8C\u884C\u76EE", 11, 12, kNone, V::None}}},
      {"BreaksBeforeFirstHeadingDropped",
       u"\r\n\r\nQ1\uFF0810\u5B57\u4EE5\u5185\uFF09\r\n\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053",
       {{u"Q1\uFF0810\u5B57\u4EE5\u5185\uFF09", u"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053", 10, 10, 100, V::Enough}}},
      {"TextBeforeFirstHeading",
       u"\u524D\u66F8\u304D\r\nQ1\uFF0810\u5B57\u4EE5\u5185\uFF09\r\n\u3042\u3044\u3046",
       {{kUntitled, u"\u524D\u66F8\u304D", 3, 3, kNone, V::None}, {u"Q1\uFF0810\u5B57\u4EE5\u5185\uFF09", u"\u3042\u3044\u3046", 3, 3, 30, V::Short}}},
      {"ThreeAnswersBreaksAtEndsExcluded",
       u"\u81EA\u5DF1PR\uFF0810\u5B57\u4EE5\u5185\uFF09\r\n\r\n\u3042\u3044\u3046 \u3048\u304A\u304B\u304D\u304F\u3051\r\n\r\n\r\n\u5FD7\u671B\u52D5\u6A5F 10\u5B57\u7A0B\u5EA6\r\n\u3042\u3044\u3046\u3048\u304A\r\n\u304B\u304D\u304F\u3051\u3053\r\n\u25A0\u5099\u8003\r\n",
       {{u"\u81EA\u5DF1PR\uFF0810\u5B57\u4EE5\u5185\uFF09", u"\u3042\u3044\u3046 \u3048\u304A\u304B\u304D\u304F\u3051", 10, 9, 100, V::Enough},
        {u"\u5FD7\u671B\u52D5\u6A5F 10\u5B57\u7A0B\u5EA6", u"\u3042\u3044\u3046\u3048\u304A\r\n\u304B\u304D\u304F\u3051\u3053", 10, 11, 100, V::Within},
        {u"\u25A0\u5099\u8003", u"", 0, 0, kNone, V::None}}},
      {"LoneLfLines",
       u"Q1\uFF085\u5B57\u4EE5\u5185\uFF09\n\u3042\u3044\u3046\u3048\u304A\u304B\nQ2\uFF085\u5B57\u4EE5\u4E0A\uFF09\n\u3042\u3044",
       {{u"Q1\uFF085\u5B57\u4EE5\u5185\uFF09", u"\u3042\u3044\u3046\u3048\u304A\u304B", 6, 6, 120, V::Over},
        {u"Q2\uFF085\u5B57\u4EE5\u4E0A\uFF09", u"\u3042\u3044", 2, 2, 40, V::Short}}},
      {"HeadingAtTextEnd", u"\u3042\r\nQ9", {{kUntitled, u"\u3042", 1, 1, kNone, V::None}, {u"Q9", u"", 0, 0, kNone, V::None}}},
      // At-most limits at the thresholds: 80 % and 90 % exactly, just under each, 100 % and one over.
      {"AtMostBoundaries",
       u"Q1\uFF0810\u5B57\u4EE5\u5185\uFF09\r\n" + Repeat(8) + u"\r\nQ2\uFF0810\u5B57\u4EE5\u5185\uFF09\r\n" + Repeat(9) + u"\r\nQ3\uFF0810\u5B57\u4EE5\u5185\uFF09\r\n" +
           Repeat(10) + u"\r\nQ4\uFF0811\u5B57\u4EE5\u5185\uFF09\r\n" + Repeat(12) + u"\r\nQ5\uFF08100\u5B57\u4EE5\u5185\uFF09\r\n" + Repeat(79) +
           u"\r\nQ6\uFF08100\u5B57\u4EE5\u5185\uFF09\r\n" + Repeat(89),
       {{u"Q1\uFF0810\u5B57\u4EE5\u5185\uFF09", Repeat(8), 8, 8, 80, V::SlightlyShort},
        {u"Q2\uFF0810\u5B57\u4EE5\u5185\uFF09", Repeat(9), 9, 9, 90, V::Enough},
        {u"Q3\uFF0810\u5B57\u4EE5\u5185\uFF09", Repeat(10), 10, 10, 100, V::Enough},
        {u"Q4\uFF0811\u5B57\u4EE5\u5185\uFF09", Repeat(12), 12, 12, 109, V::Over},
        {u"Q5\uFF08100\u5B57\u4EE5\u5185\uFF09", Repeat(79), 79, 79, 79, V::Short},
        {u"Q6\uFF08100\u5B57\u4EE5\u5185\uFF09", Repeat(89), 89, 89, 89, V::SlightlyShort}}},
      // About-limits at exactly -10 %, +10 % and one beyond each.
      {"AboutBoundaries",
       u"Q1 20\u5B57\u7A0B\u5EA6\r\n" + Repeat(18) + u"\r\nQ2 20\u5B57\u7A0B\u5EA6\r\n" + Repeat(22) + u"\r\nQ3 20\u5B57\u7A0B\u5EA6\r\n" + Repeat(17) +
           u"\r\nQ4 20\u5B57\u7A0B\u5EA6\r\n" + Repeat(23),
       {{u"Q1 20\u5B57\u7A0B\u5EA6", Repeat(18), 18, 18, 90, V::Within},
        {u"Q2 20\u5B57\u7A0B\u5EA6", Repeat(22), 22, 22, 110, V::Within},
        {u"Q3 20\u5B57\u7A0B\u5EA6", Repeat(17), 17, 17, 85, V::Few},
        {u"Q4 20\u5B57\u7A0B\u5EA6", Repeat(23), 23, 23, 115, V::Many}}},
      // A range and an at-least limit at their ends; a full-width space the other check boxes leave out.
      {"RangeAndAtLeastEnds",
       u"Q1\uFF083\uFF5E5\u5B57\uFF09\r\n\u3042\u3044\u3046\r\nQ2\uFF083\uFF5E5\u5B57\uFF09\r\n\u3042\u3044\u3046\u3048\u304A\u304B\r\nQ3\uFF083\uFF5E5\u5B57\uFF09\r\n\u3042\u3000\u3044\r\nQ4 3\u5B57\u4EE5\u4E0A\r\n\u3042\u3044\u3046",
       {{u"Q1\uFF083\uFF5E5\u5B57\uFF09", u"\u3042\u3044\u3046", 3, 3, 60, V::Within},
        {u"Q2\uFF083\uFF5E5\u5B57\uFF09", u"\u3042\u3044\u3046\u3048\u304A\u304B", 6, 6, 120, V::Over},
        {u"Q3\uFF083\uFF5E5\u5B57\uFF09", u"\u3042\u3000\u3044", 3, 2, 60, V::Within},
        {u"Q4 3\u5B57\u4EE5\u4E0A", u"\u3042\u3044\u3046", 3, 3, 100, V::Reached}}},
      {"LimitOfZero",
       u"\u25A0\u5099\u8003\uFF080\u5B57\uFF09\r\n\r\n\u25A0\u7A7A\u6B04\uFF080\u5B57\uFF09\r\n\u3042",
       {{u"\u25A0\u5099\u8003\uFF080\u5B57\uFF09", u"", 0, 0, kNone, V::Enough}, {u"\u25A0\u7A7A\u6B04\uFF080\u5B57\uFF09", u"\u3042", 1, 1, kNone, V::Over}}},
  };
}

// Splits each text, then measures each section against the same text. A Section holds offsets and
// lengths, not strings, so it means something only together with the text it was split from.
TEST(SectionSplit, AnswersCountsRatiosAndVerdicts) {
  const CountOptions defaults;
  // Each of the three switches set below is the opposite of its default, so a switch that is
  // ignored changes the count in some row.
  CountOptions other;
  other.lineBreaks = true;
  other.halfWidthSpaces = false;
  other.fullWidthSpaces = false;
  for (const SplitRow& row : SplitRows()) {
    SCOPED_TRACE(row.name);
    const std::vector<Section> sections = SplitSections(row.text);
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(sections.size(), row.answers.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
      SCOPED_TRACE(i);
      const Section& s = sections[i];
      const AnswerRow& want = row.answers[i];
      // An untitled section has no heading line to cut out of the text, so the fixed name is used
      // in its place.
      const std::u16string title =
          s.untitled ? kUntitled : std::u16string(row.text.substr(s.start, s.titleLength));
      EXPECT_EQ(title, want.title);
      // An answer whose heading ends the text has an empty body; substr accepts a start equal to
      // the text's size but throws for one beyond it.
      EXPECT_EQ(row.text.substr(s.bodyStart, s.bodyLength), want.body);
      // The last argument is left at its defaults, and the table relies on them: an at-most limit
      // is Enough from 90 % and SlightlyShort from 80 %.
      const SectionFigures f = MeasureSection(row.text, s, defaults, {});
      EXPECT_EQ(f.characters, want.characters);
      EXPECT_EQ(f.ratio, Bound(want.ratio));
      EXPECT_EQ(f.verdict, want.verdict);
      // Only the count is compared here, because the row's ratio and verdict belong to the default
      // options.
      EXPECT_EQ(MeasureSection(row.text, s, other, {}).characters, want.charactersOther);
    }
  }
}

// With a limit of 100 the count is its own percentage, so each count can be read directly against
// the two thresholds: the first is where Enough begins, the second where SlightlyShort begins.
TEST(SectionJudge, ThresholdsComeFromTheSettings) {
  const SectionLimit limit{SectionMode::AtMost, std::nullopt, 100};
  // 95 would be Enough from 90 %, so this result shows that the 96 passed in is what decides.
  EXPECT_EQ(JudgeSection(95, limit, {96, 80}).verdict, SectionVerdict::SlightlyShort);
  // A count exactly on a threshold has reached it: 70 belongs to the upper band, and 69 in the
  // next check falls to Short.
  EXPECT_EQ(JudgeSection(70, limit, {96, 70}).verdict, SectionVerdict::SlightlyShort);
  EXPECT_EQ(JudgeSection(69, limit, {96, 70}).verdict, SectionVerdict::Short);
  // Zero meets both thresholds at once, and the better verdict has to win.
  EXPECT_EQ(JudgeSection(0, limit, {0, 0}).verdict, SectionVerdict::Enough);
}

// Percentages multiply a count by 100, so the biggest values are the ones where the arithmetic
// could overflow or lose digits.
TEST(SectionJudge, LargeCountsAndLimitsStayExact) {
  const SectionLimit biggest{SectionMode::AtMost, std::nullopt, kMaxSectionLimit};
  EXPECT_EQ(JudgeSection(kMaxSectionLimit, biggest, {}).ratio, 100);
  EXPECT_EQ(JudgeSection(kMaxSectionLimit, biggest, {}).verdict, SectionVerdict::Enough);
  // Dividing first keeps the product small and drops the remainder, so for a limit not ending in 0
  // the count is a little under 90 %: a limit of 1009 would give 900, below 908.1. Even that
  // narrow gap must not be rounded up to Enough.
  EXPECT_EQ(JudgeSection(kMaxSectionLimit / 10 * 9, biggest, {}).verdict, SectionVerdict::SlightlyShort);
  // The upper end of an about-limit lies 10 % above the number, here beyond the largest limit
  // itself, and still has to be worked out correctly.
  const SectionLimit about{SectionMode::About, kMaxSectionLimit, kMaxSectionLimit};
  EXPECT_EQ(JudgeSection(kMaxSectionLimit, about, {}).verdict, SectionVerdict::Within);
  const SectionLimit small{SectionMode::About, 1, 1};
  // The 1 has to be a 64-bit value before the shift; shifting a plain int by 40 places is
  // undefined.
  EXPECT_EQ(JudgeSection(std::int64_t{1} << 40, small, {}).verdict, SectionVerdict::Many);
  // Against a limit of 1 the ratio is the count times 100, far more than 32 bits can hold, and it
  // is expected in full and not capped.
  EXPECT_EQ(JudgeSection(std::int64_t{1} << 40, small, {}).ratio, std::int64_t{100} << 40);
}

// Many headings in a row, each with an empty body. The break that ends the text must not open one
// more answer.
TEST(SectionSplit, HeadingEveryLine) {
  std::u16string text;
  constexpr int kAnswers = 100000;
  // Each line is 8 units long: six for the heading, two for CR LF. The last answer therefore
  // starts 8 units before the end of the text, at 799,992.
  for (int i = 0; i < kAnswers; ++i) text += u"\u25A0\u554F\uFF085\u5B57\uFF09\r\n";
  const std::vector<Section> sections = SplitSections(text);
  // Stops the test on a wrong number, as back() and the index 500 below need the sections to be
  // there.
  ASSERT_EQ(sections.size(), static_cast<std::size_t>(kAnswers));
  EXPECT_EQ(sections.back().start, text.size() - 8);
  EXPECT_EQ(sections.back().bodyLength, 0u);
  // Nothing written against a limit of 5 is 0 %, which is Short; an empty answer with a limit
  // still gets a verdict.
  EXPECT_EQ(MeasureSection(text, sections[500], {}, {}).verdict, SectionVerdict::Short);
}

// SectionAt maps a caret offset to an index, or to -1 before the first answer. An answer runs from
// its heading up to the next heading, including the breaks its body leaves out: offset 9 is the LF
// before Q2 and still belongs to Q1. The caret after the last character belongs to the last
// answer.
TEST(SectionSplit, CaretFindsItsAnswer) {
  const std::u16string text = u"\r\nQ1\r\n\u3042\u3044\r\nQ2\r\n\u3046";
  const std::vector<Section> sections = SplitSections(text);
  ASSERT_EQ(sections.size(), 2u);
  // Offsets: the break before Q1 belongs to no answer; Q1 from 2, Q2 from 10.
  const std::pair<std::size_t, std::ptrdiff_t> cases[] = {{0, -1}, {1, -1}, {2, 0}, {9, 0}, {10, 1}, {text.size(), 1}};
  for (const auto& [offset, index] : cases) EXPECT_EQ(SectionAt(sections, offset), index) << offset;
  // With no sections there is nothing to find, even at offset 0.
  EXPECT_EQ(SectionAt({}, 0), -1);
}

// The mode picks the wording and the bounds supply the numbers; About writes its doubled number
// once, and a limit with no mode set gives an empty text.
TEST(SectionLimitText, NamesAsTheWindowShowsThem) {
  // A heading that says "under 400" is stored as at most 399, so this is also how such a limit
  // reads; the original wording is not kept.
  EXPECT_EQ(SectionLimitText({SectionMode::AtMost, std::nullopt, 399}), u"399\u5B57\u4EE5\u5185");
  EXPECT_EQ(SectionLimitText({SectionMode::AtLeast, 1000, std::nullopt}), u"1000\u5B57\u4EE5\u4E0A");
  EXPECT_EQ(SectionLimitText({SectionMode::About, 300, 300}), u"300\u5B57\u7A0B\u5EA6");
  EXPECT_EQ(SectionLimitText({SectionMode::Range, 200, 400}), u"200\uFF5E400\u5B57");
  EXPECT_EQ(SectionLimitText({}), u"");
}

}  // namespace
}  // namespace core
