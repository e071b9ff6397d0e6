// The grapheme count: Unicode's own conformance file line by line, the generated table against
// the data files it came from, the Japanese cases and the check boxes, and every vector path
// against the plain walk of the rules. The data files come from Debian's unicode-data, which
// scripts/setup.sh installs: a missing file fails these tests, it does not skip them.
#include "core/grapheme_count.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/grapheme_break.h"
#include "core/text_details.h"
#include "core/text_stats.h"
#include "core/width.h"
#include "tests/core/kernel_test_support.h"

namespace core {
namespace {

using detail::GraphemeBreak;

constexpr const char* kUnicodeData = "/usr/share/unicode";

std::u16string Utf16(const std::vector<char32_t>& codePoints) {
  std::u16string s;
  for (char32_t cp : codePoints) {
    if (cp >= 0x10000) {
      s += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      s += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      s += static_cast<char16_t>(cp);
    }
  }
  return s;
}

// The lines of a data file with their comments taken off, empty ones left out.
std::vector<std::string> DataLines(const std::string& relativePath) {
  const std::string path = std::string(kUnicodeData) + "/" + relativePath;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path << " is missing: scripts/setup.sh installs unicode-data";
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

char32_t CodePointAt(std::u16string_view s, std::size_t& k) {
  const char16_t u = s[k++];
  if (u >= 0xD800 && u < 0xDC00 && k < s.size() && s[k] >= 0xDC00 && s[k] < 0xE000) {
    return 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (s[k++] - 0xDC00);
  }
  return u;
}

// A cluster's width: its first code point's, 2 with VS16 or as a flag; a half-width voiced
// mark adds its own.
std::int64_t ReferenceHalves(std::u16string_view cluster) {
  std::size_t k = 0;
  const char32_t first = CodePointAt(cluster, k);
  bool widened = false;
  std::int64_t marks = 0;
  while (k < cluster.size()) {
    const char32_t cp = CodePointAt(cluster, k);
    marks += cp == 0xFF9E || cp == 0xFF9F;
    const bool indicators = first >= 0x1F1E6 && first <= 0x1F1FF && cp >= 0x1F1E6 && cp <= 0x1F1FF;
    widened = widened || cp == 0xFE0F || indicators;
  }
  return (widened ? 2 : detail::WidthHalvesOf(first)) + marks;
}

// The counts as the rules give them, from the cluster starts of the plain walk.
GraphemeCounts ReferenceCounts(std::u16string_view text) {
  const std::vector<std::size_t> starts = GraphemeClusterStarts(text);
  GraphemeCounts g;
  g.clusters = static_cast<std::int64_t>(starts.size());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    const std::u16string_view cluster = text.substr(starts[k], end - starts[k]);
    g.lineBreaks += cluster == u"\r\n";
    g.halfWidthSpaces += cluster == u" ";
    g.fullWidthSpaces += cluster == u"\u3000";
    g.tabs += cluster == u"\t";
    g.halves += ReferenceHalves(cluster);
  }
  return g;
}

// On its own and inside the details pass, which finds the units to walk in its own loop.
void ExpectEveryKernelGives(std::u16string_view text, const GraphemeCounts& expected) {
  const TextStats counted = CountText(text);
  ForEachRunnableKernel([&](Kernel kernel) {
    const GraphemeCounts g = CountGraphemesWith(text, counted, kernel);
    EXPECT_EQ(g.clusters, expected.clusters);
    EXPECT_EQ(g.lineBreaks, expected.lineBreaks);
    EXPECT_EQ(g.halfWidthSpaces, expected.halfWidthSpaces);
    EXPECT_EQ(g.fullWidthSpaces, expected.fullWidthSpaces);
    EXPECT_EQ(g.tabs, expected.tabs);
    EXPECT_EQ(g.halves, expected.halves);
    EXPECT_EQ(MeasureTextWith(text, kernel).graphemes, expected);
  });
}

// `text` after 0 to 40 kana and a NUL, before a NUL and 40 letters, so the vector scan stops
// and starts at every alignment around it. The NULs keep the padding's clusters apart from the
// text's: a Control breaks on both sides, and unlike an LF it cannot join a CR of the text.
void ExpectCountsAtEveryAlignment(std::u16string_view text, const GraphemeCounts& expected) {
  for (int pad = 0; pad <= 40; ++pad) {
    SCOPED_TRACE("padding " + std::to_string(pad));
    const std::u16string padded =
        std::u16string(static_cast<std::size_t>(pad), u'\u3042') + u'\0' + std::u16string(text) +
        u'\0' + std::u16string(40, u'a');
    GraphemeCounts withPadding = expected;
    withPadding.clusters += pad + 2 + 40;
    withPadding.halves += 2 * pad + 2 + 40;
    ExpectEveryKernelGives(padded, withPadding);
  }
}

// Unicode's GraphemeBreakTest.txt: every line, "÷" a boundary and "×" none, between code points.
TEST(GraphemeCount, PassesUnicodeConformanceFile) {
  const std::vector<std::string> lines = DataLines("auxiliary/GraphemeBreakTest.txt");
  ASSERT_GT(lines.size(), 600u);
  const std::string kBreak = "\u00F7";
  const std::string kNoBreak = "\u00D7";
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    std::istringstream fields(line);
    std::vector<char32_t> codePoints;
    std::vector<std::size_t> expectedStarts;  // in units
    std::size_t units = 0;
    bool breakBefore = false;
    for (std::string field; fields >> field;) {
      if (field == kBreak || field == kNoBreak) {
        breakBefore = field == kBreak;
        continue;
      }
      const auto cp = static_cast<char32_t>(std::stoul(field, nullptr, 16));
      if (breakBefore) expectedStarts.push_back(units);
      codePoints.push_back(cp);
      units += cp >= 0x10000 ? 2 : 1;
    }
    ASSERT_FALSE(codePoints.empty());
    const std::u16string text = Utf16(codePoints);
    EXPECT_EQ(GraphemeClusterStarts(text), expectedStarts);
    ExpectCountsAtEveryAlignment(text, ReferenceCounts(text));
    EXPECT_EQ(ReferenceCounts(text).clusters, static_cast<std::int64_t>(expectedStarts.size()));
  }
}

// The classes as GraphemeBreakProperty.txt and emoji-data.txt give them, read now.
std::vector<GraphemeBreak> ReferenceClasses() {
  const std::map<std::string, GraphemeBreak> names = {
      {"CR", GraphemeBreak::CR},           {"LF", GraphemeBreak::LF},
      {"Control", GraphemeBreak::Control}, {"Extend", GraphemeBreak::Extend},
      {"ZWJ", GraphemeBreak::Zwj},         {"Regional_Indicator", GraphemeBreak::RegionalIndicator},
      {"Prepend", GraphemeBreak::Prepend}, {"SpacingMark", GraphemeBreak::SpacingMark},
      {"L", GraphemeBreak::L},             {"V", GraphemeBreak::V},
      {"T", GraphemeBreak::T},             {"LV", GraphemeBreak::Lv},
      {"LVT", GraphemeBreak::Lvt},
  };
  std::vector<GraphemeBreak> classes(0x110000, GraphemeBreak::Other);
  auto apply = [&classes](const std::string& file, auto&& classOf) {
    for (const std::string& line : DataLines(file)) {
      std::istringstream fields(line);
      std::string range;
      std::string value;
      std::getline(fields, range, ';');
      std::getline(fields, value, ';');
      value.erase(0, value.find_first_not_of(' '));
      value.erase(value.find_last_not_of(" \r") + 1);
      GraphemeBreak b;
      if (!classOf(value, b)) continue;
      const std::size_t dots = range.find("..");
      const auto first = std::stoul(range, nullptr, 16);
      const auto last = dots == std::string::npos ? first : std::stoul(range.substr(dots + 2), nullptr, 16);
      for (auto cp = first; cp <= last; ++cp) classes[cp] = b;
    }
  };
  apply("auxiliary/GraphemeBreakProperty.txt", [&names](const std::string& value, GraphemeBreak& b) {
    const auto it = names.find(value);
    EXPECT_NE(it, names.end()) << value;
    if (it == names.end()) return false;
    b = it->second;
    return true;
  });
  apply("emoji/emoji-data.txt", [](const std::string& value, GraphemeBreak& b) {
    b = GraphemeBreak::ExtendedPictographic;
    return value == "Extended_Pictographic";
  });
  return classes;
}

TEST(GraphemeCount, TableMatchesUnicodeDataAtEveryCodePoint) {
  const std::vector<GraphemeBreak> classes = ReferenceClasses();
  int mismatches = 0;
  for (char32_t cp = 0; cp < 0x110000; ++cp) {
    if (detail::GraphemeBreakOf(cp) != classes[cp] && ++mismatches <= 10) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(cp) << ": table "
                    << static_cast<int>(detail::GraphemeBreakOf(cp)) << ", data "
                    << static_cast<int>(classes[cp]);
    }
  }
  EXPECT_EQ(mismatches, 0);
  // What the vector scan passes over without the table must be plain in the data.
  for (const detail::GraphemePlainRange& range : detail::kGraphemePlainRanges) {
    for (char32_t cp = range.first; cp < range.end; ++cp) {
      SCOPED_TRACE("U+" + std::to_string(cp));
      EXPECT_FALSE(cp >= 0xD800 && cp <= 0xDFFF);
      EXPECT_LE(static_cast<int>(classes[cp]), static_cast<int>(GraphemeBreak::Control));
    }
  }
}

struct ClusterRow {
  const char* name;
  std::u16string text;
  GraphemeCounts expected;  // clusters, CR LF, lone U+0020, lone U+3000, tabs, width in halves
};

const std::vector<ClusterRow>& ClusterRows() {
  static const std::vector<ClusterRow> rows = {
      {"Empty", u"", {0, 0, 0, 0, 0, 0}},
      // What a reader sees as one.
      {"FamilyEmojiOfEightUnits", u"\U0001F468\u200D\U0001F469\u200D\U0001F466", {1, 0, 0, 0, 0, 2}},
      {"FlagOfTwoRegionalIndicators", u"\U0001F1EF\U0001F1F5", {1, 0, 0, 0, 0, 2}},
      {"ThirdRegionalIndicatorStartsAFlagOfItsOwn", u"\U0001F1EF\U0001F1F5\U0001F1EF", {2, 0, 0, 0, 0, 3}},
      {"KanjiWithIdeographicVariationSelector", u"\u845B\U000E0100", {1, 0, 0, 0, 0, 2}},
      {"KanaWithCombiningVoicedMark", u"\u304B\u3099", {1, 0, 0, 0, 0, 2}},
      {"HalfWidthKanaWithVoicedMark", u"\uFF76\uFF9E", {1, 0, 0, 0, 0, 2}},
      {"KanjiOutsideTheBmp", u"\U00020BB7", {1, 0, 0, 0, 0, 2}},
      {"EmojiWithSkinToneAndPresentation", u"\U0001F44D\U0001F3FD\u2764\uFE0F", {2, 0, 0, 0, 0, 4}},
      {"HangulJamoMakeOneSyllable", u"\u1112\u1161\u11AB", {1, 0, 0, 0, 0, 2}},
      // What stays apart.
      {"SpacingVoicedMarkIsACharacterOfItsOwn", u"\u304B\u309B", {2, 0, 0, 0, 0, 4}},
      {"JapaneseAndAscii", u"\u65E5\u672C\u8A9E abc", {7, 0, 1, 0, 0, 10}},
      {"ZwjBetweenKanjiJoinsOnlyTheZwj", u"\u6F22\u200D\u5B57", {2, 0, 0, 0, 0, 4}},
      // Line breaks and lone CR and LF.
      {"CrLfIsOneCluster", u"a\r\nb", {3, 1, 0, 0, 0, 3}},
      {"LoneCrAndLfAreClustersOfTheirOwn", u"\ra\n", {3, 0, 0, 0, 0, 3}},
      {"LfCrIsTwo", u"\n\r", {2, 0, 0, 0, 0, 2}},
      {"MarkAfterCrLfStandsAlone", u"\r\n\u0301", {2, 1, 0, 0, 0, 2}},
      // Spaces and tabs: alone, or sharing a cluster.
      {"SpacesAndTabAlone", u" \u3000\t \u3000", {5, 0, 2, 2, 1, 7}},
      {"SpaceWithCombiningMarkIsNotALoneSpace", u" \u0301\u3000\u3099", {2, 0, 0, 0, 0, 3}},
      {"SpaceAfterPrependIsNotALoneSpace", u"\u0600 \u0600\u3000", {2, 0, 0, 0, 0, 2}},
      {"MarkAfterTabStandsAlone", u"\t\u0301", {2, 0, 0, 0, 1, 2}},
      {"SpaceBeforeZwjIsNotALoneSpace", u" \u200D", {1, 0, 0, 0, 0, 1}},
      // Bad UTF-16: a lone surrogate is a character like any other (Other in the data).
      {"LoneHighSurrogate", u"\xD800", {1, 0, 0, 0, 0, 1}},
      {"LoneLowSurrogateBeforeLetter", u"\xDC00" u"a", {2, 0, 0, 0, 0, 2}},
      {"TwoHighSurrogates", u"\xD800\xD800", {2, 0, 0, 0, 0, 2}},
      {"ReversedPair", u"\xDC00\xD800", {2, 0, 0, 0, 0, 2}},
      {"LoneSurrogateTakesAMark", u"\xD800\u0301", {1, 0, 0, 0, 0, 1}},
  };
  return rows;
}

TEST(GraphemeCount, CountsClustersOfEachRow) {
  for (const ClusterRow& row : ClusterRows()) {
    SCOPED_TRACE(row.name);
    const std::vector<std::size_t> starts = GraphemeClusterStarts(row.text);
    EXPECT_EQ(static_cast<std::int64_t>(starts.size()), row.expected.clusters);
    EXPECT_EQ(CountGraphemes(row.text), row.expected);
    ExpectCountsAtEveryAlignment(row.text, row.expected);
  }
}

struct CheckBoxRow {
  const char* name;
  std::u16string text;
  CountOptions options;  // line breaks, half-width spaces, full-width spaces, tabs
  std::int64_t counted;
};

TEST(GraphemeCount, AppliesTheCheckBoxesToLoneClustersOnly) {
  const CountOptions all{true, true, true, true};
  const CountOptions none{false, false, false, false};
  const std::vector<CheckBoxRow> rows = {
      {"CrLfCountsWithLineBreaksChecked", u"a\r\nb", all, 3},
      {"CrLfLeftOutByDefault", u"a\r\nb", CountOptions{}, 2},
      {"LoneCrAndLfCountWhateverTheBox", u"a\rb\n", none, 4},
      {"LoneSpacesLeftOut", u"\u3042 \u3000\t\u3044", none, 2},
      {"OnlyHalfWidthSpacesLeftOut", u"\u3042 \u3000\t", CountOptions{true, false, true, true}, 3},
      {"OnlyFullWidthSpacesLeftOut", u"\u3042 \u3000\t", CountOptions{true, true, false, true}, 3},
      {"OnlyTabsLeftOut", u"\u3042 \u3000\t", CountOptions{true, true, true, false}, 3},
      {"SpaceWithMarkStillCounts", u" \u0301\u3000\u3099", none, 2},
      {"FamilyEmojiIsOneWithEveryBoxOff", u"\U0001F468\u200D\U0001F469\u200D\U0001F466", none, 1},
      {"OnlySpacesCountNothing", u" \t\u3000\r\n", none, 0},
  };
  for (const CheckBoxRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CountGraphemes(row.text).Counted(row.options), row.counted);
  }
}

std::u16string Repeat(std::u16string_view piece, std::size_t times) {
  std::u16string s;
  s.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) s += piece;
  return s;
}

// Long runs of what joins, or pairs up, over any distance: one pass, and the count as the rules
// give it however long the run.
TEST(GraphemeCount, LongRunsJoinAsTheRulesSay) {
  constexpr std::size_t kRun = 200000;
  const struct {
    const char* name;
    std::u16string text;
    std::int64_t clusters;
  } rows[] = {
      {"MarksAfterOneLetter", u"a" + Repeat(u"\u0301", kRun), 1},
      {"RegionalIndicatorsPairUp", Repeat(u"\U0001F1EF", kRun + 1), kRun / 2 + 1},
      {"EmojiJoinedByZwj", u"\U0001F600" + Repeat(u"\u200D\U0001F600", kRun), 1},
      {"LoneHighSurrogates", Repeat(u"\xD800", kRun), static_cast<std::int64_t>(kRun)},
      {"PlainKanjiParagraph", Repeat(u"\u6F22", 5 * kRun), static_cast<std::int64_t>(5 * kRun)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const TextStats counted = CountText(row.text);
    ForEachRunnableKernel([&](Kernel kernel) {
      EXPECT_EQ(CountGraphemesWith(row.text, counted, kernel).clusters, row.clusters);
    });
  }
}

// Random text of plain runs broken by everything the rules treat apart, at lengths around the
// vector step: every kernel against the plain walk, and the count never above the main
// count's characters under the same boxes. The seed is printed on failure.
TEST(GraphemeCount, EveryKernelMatchesTheRulesOnRandomText) {
  const std::vector<std::u16string> pieces = {
      u"a", u"\u3042", u"\u6F22", u"\uFF71", u" ", u"\u3000", u"\t", u"\r", u"\n", u"\r\n",
      u"\u0301", u"\u3099", u"\uFF9E", u"\u200D", u"\uFE0F", u"\U000E0100", u"\U0001F468",
      u"\u00A9", u"\U0001F1EF", u"\u0600", u"\u0903", u"\u1100", u"\u1161", u"\u11A8", u"\uAC00",
      u"\uAC01", u"\xD800", u"\xDC00", u"\U00020BB7", u"\u2212", u"\u301C",
      // Widths the details pass may take from a range, and their neighbours that it may not.
      u"\u00E9", u"\u00A7", u"\u2014", u"\u201C", u"\u2460", u"\u303F", u"\u3040", u"\u3097",
      u"\u4DC0", u"\u4DBF", u"\uA000", u"\uA4D0", u"\uFF00", u"\uFF01", u"\uFF60", u"\uFF61",
      u"\uFF9F", u"\uFFA0", u"\uE000", u"\uF8FF", u"\U0001F600", u"\u263A\uFE0F"};
  constexpr unsigned kSeed = 20240616;
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> plainRun(0, 80);
  for (int round = 0; round < 300; ++round) {
    std::u16string text;
    const std::size_t target = 30 + static_cast<std::size_t>(round % 70);
    while (text.size() < target) {
      text.append(static_cast<std::size_t>(plainRun(rng)), round % 2 ? u'\u6F22' : u'a');
      text += pieces[pick(rng)];
      if (round % 3 == 0) text += pieces[pick(rng)];
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const GraphemeCounts reference = ReferenceCounts(text);
    ExpectEveryKernelGives(text, reference);
    const TextStats stats = CountText(text);
    for (int mask = 0; mask < 16; ++mask) {
      const CountOptions o{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
      EXPECT_LE(reference.Counted(o), ApplyCountOptions(stats, o).characters) << "boxes " << mask;
    }
    EXPECT_GE(reference.Counted(CountOptions{true, true, true, true}), 1);
  }
}

}  // namespace
}  // namespace core
