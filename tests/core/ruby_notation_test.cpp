// The count without ruby notation: each rule, what is left as it stands, and marks that never
// close or never end, against the text the rules leave.
#include "core/ruby_notation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/ruby_stream.h"
#include "core/ruby_walker.h"
#include "core/text_details.h"
#include "core/text_open.h"
#include "tests/core/kernel_test_support.h"

namespace core {
namespace {

struct RubyCase {
  const char* name;
  std::u16string text;
  std::u16string left;  // what the rules leave
};

// U+300A U+300B are the marks, U+FF5C the full-width bar; U+89AA U+6587 U+5B57 kanji.
const RubyCase kRubyCases[] = {
    // The examples a writer reads
    {"BarBaseReading", u"|\u89AA\u6587\u5B57\u300A\u304A\u3084\u3082\u3058\u300B", u"\u89AA\u6587\u5B57"},
    {"KanjiReading", u"\u6F22\u5B57\u300A\u304B\u3093\u3058\u300B\u3067\u3059", u"\u6F22\u5B57\u3067\u3059"},
    {"ReadingAfterKanaStays", u"\u3072\u3089\u304C\u306A\u300A\u30EB\u30D3\u300B",
     u"\u3072\u3089\u304C\u306A\u300A\u30EB\u30D3\u300B"},
    {"EscapedOpenStays", u"|\u300A\u62EC\u5F27\u300B", u"\u300A\u62EC\u5F27\u300B"},
    // 1. Emphasis
    {"Emphasis", u"\u300A\u300A\u5F37\u8ABF\u300B\u300B", u"\u5F37\u8ABF"},
    {"EmptyEmphasisStays", u"\u300A\u300A\u300B\u300B", u"\u300A\u300A\u300B\u300B"},
    {"EmphasisClosedOnceStays", u"\u300A\u300Ax\u300B", u"\u300A\u300Ax\u300B"},
    {"EmphasisAfterKanji", u"\u5B57\u300A\u300Ax\u300B\u300B", u"\u5B57x"},
    // X runs to the first close pair on the line, marks and all.
    {"EmphasisOfAnOpen", u"\u300A\u300A\u300A\u300B\u300B", u"\u300A"},
    {"EmphasisOfMarks", u"\u300A\u300A\uFF5C\u300B\u30E1\u300B\u300B\u300A", u"\uFF5C\u300B\u30E1\u300A"},
    {"EmphasisEndsAtTheFirstPair", u"\u300A\u300Aa\u300B\u300B\u300B", u"a\u300B"},
    {"EmphasisAcrossABreakStays", u"\u300A\u300Aa\n\u300B\u300B", u"\u300A\u300Aa\n\u300B\u300B"},
    // 2. Escapes
    {"FullWidthBarEscapes", u"\uFF5C\u300Ax\u300B", u"\u300Ax\u300B"},
    {"EscapedOpenAfterKanjiStays", u"\u5B57|\u300Ax\u300B", u"\u5B57\u300Ax\u300B"},
    // 3. Bar, base, reading
    {"FullWidthBar", u"\uFF5Cab\u300Ac\u300B", u"ab"},
    {"BaseOfKana", u"|\u3042\u300A\u3044\u300B", u"\u3042"},
    {"LastBarStartsTheBase", u"||ab\u300Ac\u300B", u"|ab"},
    {"EmptyReadingStays", u"|ab\u300A\u300B", u"|ab\u300A\u300B"},
    {"ReadingWithOpenStays", u"|ab\u300Ac\u300Ad\u300B", u"|ab\u300Ac\u300Ad\u300B"},
    {"BarWithoutReadingStays", u"|abc", u"|abc"},
    {"BaseAcrossABreakStays", u"|ab\r\nc\u300Ad\u300B", u"|ab\r\nc\u300Ad\u300B"},
    {"ReadingAcrossABreakStays", u"|ab\u300Ac\r\nd\u300B", u"|ab\u300Ac\r\nd\u300B"},
    {"ReadingAcrossALoneLfStays", u"\u5B57\u300Ac\nd\u300B", u"\u5B57\u300Ac\nd\u300B"},
    {"LoneSurrogateInBase", u"|\xD800\u300Ax\u300B", u"\xD800"},
    {"SpacesInReadingGo", u"|ab\u300A \u3000\t\u300B", u"ab"},
    {"TwoRubiesInALine", u"|a\u300Ab\u300B|c\u300Ad\u300B", u"ac"},
    // 4. Kanji and reading
    {"IterationMark", u"\u3005\u300Ax\u300B", u"\u3005"},
    {"ShimeAndZero", u"\u3006\u300Ax\u300B\u3007\u300Ay\u300B", u"\u3006\u3007"},
    {"SmallKaKe", u"\u30F5\u300Ax\u300B\u30F6\u300Ay\u300B", u"\u30F5\u30F6"},
    {"ExtensionA", u"\u3400\u300Ax\u300B\u4DBF\u300Ay\u300B", u"\u3400\u4DBF"},
    {"Compatibility", u"\uF900\u300Ax\u300B\uFAFF\u300Ay\u300B", u"\uF900\uFAFF"},
    {"SupplementaryKanji", u"\U00020BB7\u300Ax\u300B\U0003134F\u300Ay\u300B", u"\U00020BB7\U0003134F"},
    {"CompatibilitySupplement", u"\U0002F800\u300Ax\u300B", u"\U0002F800"},
    {"JustPastTheRangesStays", u"\u4DC0\u300Ax\u300B\U00031350\u300Ay\u300B",
     u"\u4DC0\u300Ax\u300B\U00031350\u300Ay\u300B"},
    {"LoneHighSurrogateIsNoKanji", u"\xD842\u300Ax\u300B", u"\xD842\u300Ax\u300B"},
    {"KanjiEmptyReadingStays", u"\u5B57\u300A\u300B", u"\u5B57\u300A\u300B"},
    // 5. Bad input
    {"OpenAtTheEnd", u"\u5B57\u300A", u"\u5B57\u300A"},
    {"BarAtTheEnd", u"ab|", u"ab|"},
    {"NeverCloses", u"\u5B57\u300Aabc", u"\u5B57\u300Aabc"},
    {"CloseAlone", u"\u5B57\u300B", u"\u5B57\u300B"},
    {"EmptyText", u"", u""},
};

TEST(CountWithoutRuby, FollowsEachRule) {
  for (const RubyCase& c : kRubyCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StripRubyNotation(c.text), c.left);
    ForEachRunnableKernel([&](Kernel kernel) {
      EXPECT_EQ(CountWithoutRubyWith(c.text, kernel), CountText(c.left));
      // Past the vector loop's first steps too.
      const std::u16string padded = std::u16string(37, u'a') + c.text;
      EXPECT_EQ(CountWithoutRubyWith(padded, kernel), CountText(std::u16string(37, u'a') + c.left));
    });
  }
}

TEST(CountWithoutRuby, WritersExamples) {
  EXPECT_EQ(CountWithoutRuby(u"|\u89AA\u6587\u5B57\u300A\u304A\u3084\u3082\u3058\u300B").characters, 3);
  EXPECT_EQ(CountWithoutRuby(u"\u6F22\u5B57\u300A\u304B\u3093\u3058\u300B\u3067\u3059").characters, 4);
  EXPECT_EQ(CountWithoutRuby(u"\u3072\u3089\u304C\u306A\u300A\u30EB\u30D3\u300B").characters, 8);
  EXPECT_EQ(CountWithoutRuby(u"|\u300A\u62EC\u5F27\u300B").characters, 4);
  // In the details figures, with the check boxes applied afterwards.
  const std::u16string text = u"|\u9B54\u6CD5\u300A\u307E \u307B\u3046\u300B \r\n";
  const TextFigures f = MeasureText(text);
  EXPECT_EQ(f.withoutRuby, CountText(u"\u9B54\u6CD5 \r\n"));
  CountOptions noSpaces;
  noSpaces.halfWidthSpaces = false;
  EXPECT_EQ(ApplyCountOptions(f.withoutRuby, noSpaces).characters, 2);
}

// Random lines of the characters the rules look at: the count is that of the text the rules
// leave, and never above the plain count.
TEST(CountWithoutRuby, AgreesWithTheTextLeftOnRandomText) {
  const char16_t alphabet[] = {u'|', 0xFF5C, 0x300A, 0x300B, 0x5B57, 0x3042, u'\r', u'\n',
                               u' ', 0x3000, u'\t', 0xD842, 0xDFB7, u'a', 0x3005};
  const unsigned seed = 16;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  std::uniform_int_distribution<int> length(0, 120);
  std::uniform_int_distribution<int> longOne(0, 50);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    // Now and then past the details pass's block of 4096 units.
    for (int n = longOne(rng) == 0 ? 9000 : length(rng); n > 0; --n) text += alphabet[pick(rng)];
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
    ForEachRunnableKernel([&](Kernel kernel) {
      const TextStats without = CountWithoutRubyWith(text, kernel);
      ASSERT_EQ(without, CountText(StripRubyNotation(text)));
      ASSERT_LE(without.characters, CountText(text).characters);
      ASSERT_EQ(without.lines, CountText(text).lines);
      ASSERT_EQ(MeasureTextWith(text, kernel).withoutRuby, without);  // the details pass's own walk
    });
  }
}

// Thousands of bars, marks that never close, a base that never meets its reading: each scan
// stops where the next would start, so 2,000,000 units take one pass, not one per mark.
TEST(CountWithoutRuby, HostileTextsTakeOnePass) {
  auto repeat = [](std::u16string_view piece, std::size_t units) {
    std::u16string s;
    while (s.size() < units) s += piece;
    return s;
  };
  const std::size_t units = 2000000;
  for (const std::u16string& text : {
           repeat(u"|", units), repeat(u"\u300A", units), repeat(u"\u5B57\u300A", units),
           repeat(u"|a\u300A", units), repeat(u"\u300A\u300Ax", units), repeat(u"\u300A\u300Ax\u300B", units),
           u"|" + repeat(u"a", units) + u"\u300A", u"\u5B57\u300A" + repeat(u"a", units),
           repeat(u"|\u5B57\u300A\u300B", units),
       }) {
    const TextStats without = CountWithoutRuby(text);
    EXPECT_LE(without.characters, CountText(text).characters);
    EXPECT_EQ(without, CountText(StripRubyNotation(text)));
    EXPECT_EQ(MeasureText(text).withoutRuby, without);
  }
}

// The streamed walk's count of `text` given in pieces of `piece` units.
TextStats RemovedInPieces(std::u16string_view text, std::size_t piece) {
  RubyStream stream;
  for (std::size_t at = 0; at < text.size(); at += piece) stream.Add(text.substr(at, piece));
  return stream.Removed();
}

// Each piece size the streaming fuzz targets use, and the whole text in one piece.
void ExpectStreamedAsWhole(std::u16string_view text) {
  const TextStats whole = detail::RubyRemoved(text);
  ASSERT_EQ(RemovedInPieces(text, text.size() + 1), whole);
  for (std::size_t piece = 1; piece <= 64; ++piece) {
    ASSERT_EQ(RemovedInPieces(text, piece), whole) << "pieces of " << piece;
  }
}

TEST(RubyStream, FollowsEachRuleInAnyPieces) {
  for (const RubyCase& c : kRubyCases) {
    SCOPED_TRACE(c.name);
    ExpectStreamedAsWhole(c.text);
    // A mark's fate hangs on what comes much later: the reading and X far past a piece's end.
    ExpectStreamedAsWhole(u"\u5B57" + c.text + std::u16string(100, u'a') + c.text + u"\u300B\u300B");
  }
}

TEST(RubyStream, AgreesWithTheWalkOnRandomText) {
  const char16_t alphabet[] = {u'|', 0xFF5C, 0x300A, 0x300B, 0x5B57, 0x3042, u'\r', u'\n',
                               u' ', 0x3000, u'\t', 0xD842, 0xDFB7, u'a', 0x3005};
  const unsigned seed = 28;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  std::uniform_int_distribution<int> length(0, 200);
  for (int round = 0; round < 1500; ++round) {
    std::u16string text;
    for (int n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
    ExpectStreamedAsWhole(text);
  }
}

TEST(RubyStream, AgreesWithTheWalkOnEverySampleFile) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(COUNTORA_TEST_DATA_DIR)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    ExpectStreamedAsWhole(DecodeOpenedBuffer(std::move(bytes)).text);
    ++files;
  }
  EXPECT_GT(files, 0) << "tests/data is missing";
}

// A line far longer than any piece with an emphasis and a reading open all along: the
// reading closes at last, the emphasis never does.
TEST(RubyStream, LongOpenLines) {
  const std::u16string block(1 << 16, u'a');
  std::u16string whole = u"\u300A\u300A\u5B57\u300A";
  RubyStream stream;
  stream.Add(whole);
  for (int k = 0; k < 16; ++k) {
    stream.Add(block);
    whole += block;
  }
  stream.Add(u"\u300B|x\u300Ay\u300B");
  whole += u"\u300B|x\u300Ay\u300B";
  EXPECT_EQ(stream.Removed(), detail::RubyRemoved(whole));
  EXPECT_EQ(stream.Removed().characters, (16 << 16) + 2 + 4);
}

}  // namespace
}  // namespace core
