// The characters code page 932 cannot hold: the membership set against the decoder's own
// tables, and the list with counts and first positions.
#include "core/missing_chars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/cp932_membership.h"
#include "core/decode.h"
#include "core/text_open.h"

namespace core {
namespace {

// Every BMP character the Shift_JIS decoder produces from one or two bytes.
std::vector<bool> DecodableCharacters() {
  std::vector<bool> held(0x10000, false);
  auto take = [&](const std::string& bytes) {
    const DecodeResult r = DecodeShiftJis(bytes);
    if (r.firstErrorOffset == kNoDecodeError && r.text.size() == 1) held[r.text[0]] = true;
  };
  for (int b = 0; b < 0x100; ++b) take(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead < 0x100; ++lead) {
    for (int trail = 0x40; trail < 0x100; ++trail) {
      take(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return held;
}

TEST(IsInCp932, AgreesWithTheDecoderOnEveryBmpCodePoint) {
  const std::vector<bool> decodable = DecodableCharacters();
  int held = 0;
  for (char32_t c = 0; c < 0x10000; ++c) {
    ASSERT_EQ(IsInCp932(c), decodable[c]) << FormatCodePoint(c);
    held += decodable[c] ? 1 : 0;
  }
  // ASCII, half-width katakana, JIS X 0208, the NEC and IBM extensions, the user-defined area.
  EXPECT_GT(held, 9000);
}

TEST(IsInCp932, KnownMembersAndOutsiders) {
  struct Case {
    char32_t c;
    bool held;
  };
  for (const Case& k : {
           Case{U'?', true}, Case{0x3042, true}, Case{0xFF5E, true}, Case{0xFF0D, true},
           Case{0x2225, true}, Case{0x2460, true}, Case{0xE000, true}, Case{0xF8F0, true},
           // What a Shift_JIS form turns into "?".
           Case{0x301C, false}, Case{0x2212, false}, Case{0x00A2, false}, Case{0x00A3, false},
           Case{0x00AC, false}, Case{0x2016, false}, Case{0x2014, false}, Case{0xD55C, false},
           Case{0xFFFD, false}, Case{0xD800, false}, Case{0xDFFF, false},
           // Astral characters are never held.
           Case{0x10000, false}, Case{0x20BB7, false}, Case{0x1F600, false}, Case{0x10FFFF, false},
       }) {
    SCOPED_TRACE(FormatCodePoint(k.c));
    EXPECT_EQ(IsInCp932(k.c), k.held);
  }
}

struct Expected {
  char32_t c;
  std::int64_t count, line, column;
  std::size_t offset;
};

void ExpectList(const std::u16string& text, const std::vector<Expected>& expected,
                std::int64_t occurrences) {
  const MissingChars m = FindMissingChars(text);
  ASSERT_EQ(m.listed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(FormatCodePoint(m.listed[i].codePoint), FormatCodePoint(expected[i].c));
    EXPECT_EQ(m.listed[i].count, expected[i].count);
    EXPECT_EQ(m.listed[i].line, expected[i].line);
    EXPECT_EQ(m.listed[i].column, expected[i].column);
    EXPECT_EQ(m.listed[i].firstOffset, expected[i].offset);
    EXPECT_EQ(m.listed[i].units, CodePointText(expected[i].c).size());
  }
  EXPECT_EQ(m.distinct, static_cast<std::int64_t>(expected.size()));
  EXPECT_EQ(m.occurrences, occurrences);
  EXPECT_EQ(m.Unlisted(), 0);
}

TEST(FindMissingChars, ListsEachCharacterWithCountAndFirstPosition) {
  struct Row {
    const char* name;
    std::u16string text;
    std::vector<Expected> expected;
    std::int64_t occurrences;
  };
  const std::vector<Row> rows = {
      {"Empty", u"", {}, 0},
      {"AllHeld", u"\u65E5\u672C\u8A9E\uFF5E?\r\n\uFF71", {}, 0},
      {"WaveDashAndMinus", u"a\u301Cb\u2212c\u301C", {{0x301C, 2, 1, 2, 1}, {0x2212, 1, 1, 4, 3}}, 3},
      {"SortedByFirstOccurrenceOnLaterLines",
       u"x\r\n\u3042\u2014\r\n\u00A2\u2014",
       {{0x2014, 2, 2, 2, 4}, {0x00A2, 1, 3, 1, 7}},
       3},
      // A pair is one character and one column; a lone surrogate is listed as itself.
      {"SurrogatePairIsOneCharacterAndOneColumn",
       u"\U00020BB7\U00020BB7\u2212",
       {{0x20BB7, 2, 1, 1, 0}, {0x2212, 1, 1, 3, 4}},
       3},
      {"LoneSurrogates",
       u"\xD800" u"a\xDC00\U0001F600\xD800",
       {{0xD800, 2, 1, 1, 0}, {0xDC00, 1, 1, 3, 2}, {0x1F600, 1, 1, 4, 3}},
       4},
      {"LoneCrIsACharacterOfTheLine", u"a\rb\u301C", {{0x301C, 1, 1, 4, 3}}, 1},
      // The sixteen-unit blocks of the fast scan, with a pair across a block's end.
      {"PairAcrossABlock",
       u"123456789012345\U0001F600" + std::u16string(20, u'a') + u"\u301C",
       {{0x1F600, 1, 1, 16, 15}, {0x301C, 1, 1, 37, 37}},
       2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectList(row.text, row.expected, row.occurrences);
  }
}

// The list as a walk of one character at a time gives it: the oracle of the block scan.
MissingChars ReferenceList(std::u16string_view t) {
  MissingChars m;
  std::int64_t line = 1;
  std::int64_t column = 1;
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') {
      ++line;
      column = 1;
      i += 2;
      continue;
    }
    const bool pair = (t[i] & 0xFC00) == 0xD800 && i + 1 < t.size() && (t[i + 1] & 0xFC00) == 0xDC00;
    const char32_t c = pair ? 0x10000 + ((static_cast<char32_t>(t[i]) - 0xD800) << 10) + (t[i + 1] - 0xDC00) : t[i];
    if (!IsInCp932(c)) {
      ++m.occurrences;
      auto it = std::find_if(m.listed.begin(), m.listed.end(), [c](const MissingChar& x) { return x.codePoint == c; });
      if (it == m.listed.end()) {
        m.listed.push_back(MissingChar{c, i, pair ? 2u : 1u, 0, line, column});
        it = m.listed.end() - 1;
      }
      ++it->count;
    }
    ++column;
    i += pair ? 2 : 1;
  }
  m.distinct = static_cast<std::int64_t>(m.listed.size());
  return m;
}

void ExpectSameList(const MissingChars& m, const MissingChars& expected) {
  ASSERT_EQ(m.listed.size(), expected.listed.size());
  for (std::size_t i = 0; i < m.listed.size(); ++i) {
    EXPECT_EQ(m.listed[i].codePoint, expected.listed[i].codePoint);
    EXPECT_EQ(m.listed[i].firstOffset, expected.listed[i].firstOffset);
    EXPECT_EQ(m.listed[i].units, expected.listed[i].units);
    EXPECT_EQ(m.listed[i].count, expected.listed[i].count);
    EXPECT_EQ(m.listed[i].line, expected.listed[i].line);
    EXPECT_EQ(m.listed[i].column, expected.listed[i].column);
  }
  EXPECT_EQ(m.distinct, expected.distinct);
  EXPECT_EQ(m.occurrences, expected.occurrences);
}

// The list of `text` given in pieces of 1 to 64 units, as the whole text's, with no limit and
// with a list cut short (past which no line is followed).
void ExpectStreamedAsWhole(std::u16string_view text) {
  for (const std::size_t limit : {kMaxListedMissingChars, std::size_t{2}}) {
    const MissingChars whole = FindMissingChars(text, limit);
    for (std::size_t piece = 1; piece <= 64; ++piece) {
      SCOPED_TRACE("pieces of " + std::to_string(piece) + ", limit " + std::to_string(limit));
      MissingCharsStream stream(limit);
      for (std::size_t at = 0; at < text.size(); at += piece) stream.Add(text.substr(at, piece));
      ExpectSameList(stream.Finish(), whole);
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// Random text, mostly held, with what is not held, pairs, lone halves and line breaks at every
// place of the blocks. The seed is printed on failure.
TEST(FindMissingChars, AgreesWithAWalkOfOneCharacterAtATime) {
  const char16_t alphabet[] = {u'a', 0x3042, 0x65E5, 0xFF71, u'\r', u'\n', 0x301C, 0x2212,
                               0xD842, 0xDFB7, 0x00A2, 0x4E02, 0xFFFD, 0x3000};
  constexpr unsigned kSeed = 20261225;
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  std::uniform_int_distribution<int> heldRun(0, 40);
  for (int round = 0; round < 500; ++round) {
    std::u16string text;
    const std::size_t target = static_cast<std::size_t>(round % 120);
    while (text.size() < target) {
      text.append(static_cast<std::size_t>(heldRun(rng)), round % 2 ? u'\u6F22' : u'x');
      text += alphabet[pick(rng)];
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSameList(FindMissingChars(text), ReferenceList(text));
    ExpectStreamedAsWhole(text);
  }
}

TEST(MissingCharsStream, EverySampleFileAsTheWholeText) {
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

// 100,000 different characters on one line: the first 10,000 are listed, the rest counted.
TEST(FindMissingChars, ListsTheFirstTenThousandAndCountsTheRest) {
  std::u16string text;
  for (char32_t c = 0x20000; c < 0x20000 + 100000; ++c) text += CodePointText(c);
  text += CodePointText(0x20000 + 99999);  // one more of an unlisted one
  text += CodePointText(0x20000);          // and of a listed one
  const MissingChars m = FindMissingChars(text);
  ASSERT_EQ(m.listed.size(), kMaxListedMissingChars);
  EXPECT_EQ(m.distinct, 100000);
  EXPECT_EQ(m.Unlisted(), 90000);
  EXPECT_EQ(m.occurrences, 100002);
  EXPECT_EQ(m.listed.front().count, 2);
  EXPECT_EQ(m.listed.back().codePoint, char32_t{0x20000 + 9999});
  EXPECT_EQ(m.listed.back().column, 10000);
  EXPECT_EQ(m.listed.back().line, 1);
}

TEST(FindOccurrence, FindsTheNextAfterAPositionAndGoesRound) {
  const std::u16string text = u"\u301Ca\u301C\U00020BB7\xD842z\xD842";
  EXPECT_EQ(FindOccurrence(text, 0x301C, 0), 0u);
  EXPECT_EQ(FindOccurrence(text, 0x301C, 1), 2u);
  EXPECT_EQ(FindOccurrence(text, 0x301C, 3), 0u);  // round to the start
  EXPECT_EQ(FindOccurrence(text, 0x20BB7, 0), 3u);
  // U+D842 lone, not the high half of U+20BB7.
  EXPECT_EQ(FindOccurrence(text, 0xD842, 0), 5u);
  EXPECT_EQ(FindOccurrence(text, 0xD842, 6), 7u);
  EXPECT_EQ(FindOccurrence(text, 0xD842, 8), 5u);
  EXPECT_EQ(FindOccurrence(text, 0x2212, 0), std::u16string::npos);
  EXPECT_EQ(FindOccurrence(u"", 0x2212, 5), std::u16string::npos);
}

TEST(FormatCodePoint, FourDigitsAtLeastUpperCase) {
  EXPECT_EQ(FormatCodePoint(0x301C), "U+301C");
  EXPECT_EQ(FormatCodePoint(0x20BB7), "U+20BB7");
  EXPECT_EQ(FormatCodePoint(0xA2), "U+00A2");
  EXPECT_EQ(FormatCodePoint(0), "U+0000");
  EXPECT_EQ(FormatCodePoint(0x10FFFF), "U+10FFFF");
}

}  // namespace
}  // namespace core
