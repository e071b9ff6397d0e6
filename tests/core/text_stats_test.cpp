// Counting: the six figures of a text and the four counting options.
#include "core/text_stats.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/kernel_test_support.h"

#include <random>
#include <string>
#include <vector>

namespace core {

// Lets a failing comparison print the figures.
void PrintTo(const TextStats& s, std::ostream* os) {
  *os << "{chars " << s.characters << ", bytes " << s.bytes << ", lines " << s.lines << ", sp "
      << s.halfWidthSpaces << ", fsp " << s.fullWidthSpaces << ", tabs " << s.tabs << "}";
}

namespace {

struct StatsRow {
  const char* name;
  std::u16string text;
  TextStats expected;  // all options on
};

const std::vector<StatsRow>& StatsRows() {
  static const std::vector<StatsRow> rows = {
      // name, text, {chars, bytes, lines, spaces, full-width spaces, tabs}
      {"Empty", u"", {0, 0, 1, 0, 0, 0}},
      {"TwoLettersOneBreak", u"a\r\nb", {3, 4, 2, 0, 0, 0}},
      {"GenuineQuestionMarkIsOneByte", u"?", {1, 1, 1, 0, 0, 0}},
      {"HangulHasNoCp932FormTwoBytes", u"\uD55C", {1, 2, 1, 0, 0, 0}},
      {"FullWidthSpace", u"\u3000", {1, 2, 1, 0, 1, 0}},
      {"HalfWidthKatakanaOneByte", u"\uFF71", {1, 1, 1, 0, 0, 0}},
      {"HalfWidthKatakanaRangeEnds", u"\uFF60\uFF61\uFF9F\uFFA0", {4, 6, 1, 0, 0, 0}},
      {"AsciiEdge", u"\u007F\u0080", {2, 3, 1, 0, 0, 0}},
      {"OutsideBmpIsTwoCharsFourBytes", u"\U0001F600", {2, 4, 1, 0, 0, 0}},
      {"LoneSurrogates", u"\xD800x\xDC00", {3, 5, 1, 0, 0, 0}},
      {"OnlyLineBreaks", u"\r\n\r\n\r\n", {3, 6, 4, 0, 0, 0}},
      {"LoneCrAndLfAreNoBreaks", u"a\rb\nc\n\r", {7, 7, 1, 0, 0, 0}},
      {"SpacesAndTabs", u" \t\u3000 \t", {5, 6, 1, 2, 1, 2}},
      {"Kanji", u"\u65E5\u672C\u8A9E", {3, 6, 1, 0, 0, 0}},
      {"NulCounts", std::u16string(u"a\0b", 3), {3, 3, 1, 0, 0, 0}},
      // 32,767 spaces in each of the 16 AVX2 lanes fill the 16-bit lane counters to the brim
      // before they are added up; one more lane step past it would wrap them.
      {"SpacesToTheLaneCountersFlushBound", std::u16string(32767 * 16 + 1, u' '),
       {32767 * 16 + 1, 32767 * 16 + 1, 1, 32767 * 16 + 1, 0, 0}},
      {"SpacesPastTheLaneCountersFlushBound", std::u16string(32768 * 16 + 1, u' '),
       {32768 * 16 + 1, 32768 * 16 + 1, 1, 32768 * 16 + 1, 0, 0}},
  };
  return rows;
}

TEST(TextStats, CountsEachRowWithEveryKernel) {
  ForEachRunnableKernel([](Kernel kernel) {
    for (const auto& row : StatsRows()) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(CountTextWith(row.text, kernel), row.expected);
    }
  });
  EXPECT_EQ(CountText(u"a\r\n"), CountTextWith(u"a\r\n", BestKernel()));
}

// The vector path handles eight units at a time: every row is also counted with 0 to 31
// ASCII letters in front, and a CR LF is split across every lane boundary.
TEST(TextStats, EveryKernelAgreesAtEveryAlignment) {
  for (const auto& row : StatsRows()) {
    for (int pad = 0; pad < 32; ++pad) {
      SCOPED_TRACE(std::string(row.name) + " pad " + std::to_string(pad));
      std::u16string text(pad, u'x');
      text += row.text;
      text += u"tail\r\n";
      TextStats expected = row.expected;
      expected.characters += pad + 5;
      expected.bytes += pad + 6;
      expected.lines += 1;
      ForEachRunnableKernel([&](Kernel kernel) { EXPECT_EQ(CountTextWith(text, kernel), expected); });
    }
  }
}

// The figures written from their definitions, apart from the counting code and its scalar
// loop: the CR LF pairs found as substrings, each unit's length in code page 932, each kind
// counted with std::count. A CR LF pair is one character of two bytes.
TextStats ReferenceCount(std::u16string_view text) {
  TextStats s;
  std::int64_t pairs = 0;
  for (std::size_t at = text.find(u"\r\n"); at != std::u16string_view::npos;
       at = text.find(u"\r\n", at + 2)) {
    ++pairs;
  }
  s.lines = pairs + 1;
  s.characters = static_cast<std::int64_t>(text.size()) - pairs;
  s.bytes = 0;
  for (const char16_t u : text) s.bytes += (u <= 0x7F || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
  s.halfWidthSpaces = std::count(text.begin(), text.end(), u' ');
  s.fullWidthSpaces = std::count(text.begin(), text.end(), u'\u3000');
  s.tabs = std::count(text.begin(), text.end(), u'\t');
  return s;
}

TEST(TextStats, RandomTextsMatchTheReference) {
  const unsigned seed = 20261222;
  std::mt19937 rng(seed);
  const char16_t alphabet[] = {u'a', u' ', u'\t', u'\r', u'\n', u'\u3000', u'\uFF61', u'\uFF9F',
                               u'\uFF60', u'\uFFA0', u'\u007F', u'\u0080', u'\u3042', u'?',
                               u'\xD83D', u'\xDE00', u'\0', u'\uFFFF'};
  // Sizes around the 16-bit counters' flush point and the vector width.
  const std::size_t flush = 32767 * 8;
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{8},
                           std::size_t{9}, std::size_t{17}, std::size_t{1000}, flush - 1, flush,
                           flush + 1, flush + 9, 2 * flush + 3}) {
    std::u16string text(size, u'a');
    std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
    for (auto& u : text) u = alphabet[pick(rng)];
    SCOPED_TRACE("seed " + std::to_string(seed) + " size " + std::to_string(size));
    const TextStats expected = ReferenceCount(text);
    ForEachRunnableKernel([&](Kernel kernel) { EXPECT_EQ(CountTextWith(text, kernel), expected); });
  }
}

TEST(TextStats, SixteenMillionUnitsCount) {
  std::u16string text(16 * 1024 * 1024, u'\u3042');
  for (std::size_t i = 100; i + 1 < text.size(); i += 1000) {
    text[i] = u'\r';
    text[i + 1] = u'\n';
  }
  const TextStats s = CountText(text);
  EXPECT_EQ(s, ReferenceCount(text));
  EXPECT_EQ(s.lines, 16779);
  EXPECT_EQ(s.characters, 16 * 1024 * 1024 - 16778);
}

TEST(TextStats, OneLineOfHundredThousandCharacters) {
  const std::u16string text(100000, u'x');
  const TextStats s = CountText(text);
  EXPECT_EQ(s.lines, 1);
  EXPECT_EQ(s.characters, 100000);
  EXPECT_EQ(s.bytes, 100000);
}

struct OptionsRow {
  const char* name;
  std::u16string text;
  CountOptions options;
  std::int64_t characters;
  std::int64_t bytes;
};

TEST(CountOptions, AdjustCharactersAndBytes) {
  const CountOptions initial;  // line breaks off, the rest on
  const CountOptions all{true, true, true, true};
  const CountOptions none{false, false, false, false};
  const std::vector<OptionsRow> rows = {
      {"InitialStatesDropTheBreak", u"a\r\nb", initial, 2, 2},
      {"AllOnCountTheBreak", u"a\r\nb", all, 3, 4},
      {"FullWidthSpaceOff", u"\u3000", {true, true, false, true}, 0, 0},
      {"HalfWidthSpaceOff", u"a b", {true, false, true, true}, 2, 2},
      {"TabsOff", u"a\tb", {true, true, true, false}, 2, 2},
      {"AllOffOnlyBlanks", u" \u3000\t\r\n \u3000", none, 0, 0},
      {"AllOffKeepsOthers", u"\u3042 b", none, 2, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const TextStats raw = CountText(row.text);
    const TextStats adjusted = ApplyCountOptions(raw, row.options);
    EXPECT_EQ(adjusted.characters, row.characters);
    EXPECT_EQ(adjusted.bytes, row.bytes);
    // The lines and the space and tab counts always show full numbers.
    EXPECT_EQ(adjusted.lines, raw.lines);
    EXPECT_EQ(adjusted.halfWidthSpaces, raw.halfWidthSpaces);
    EXPECT_EQ(adjusted.fullWidthSpaces, raw.fullWidthSpaces);
    EXPECT_EQ(adjusted.tabs, raw.tabs);
  }
}

TEST(CountStr, NonOverlappingLeftToRight) {
  EXPECT_EQ(fCountStr(u"aaaa", u"aa"), 2);
  EXPECT_EQ(fCountStr(u"aaa", u"aa"), 1);
  EXPECT_EQ(fCountStr(u"", u" "), 0);
  EXPECT_EQ(fCountStr(u"a b c", u" "), 2);
  EXPECT_EQ(fCountStr(u"A", u"a"), 0);  // case-sensitive
  EXPECT_EQ(fCountStr(u"abc", u""), 0);
}

}  // namespace
}  // namespace core
