// Encoding detection: every scorer's points and rounding, the vote, and the sample files.
#include "core/encoding_detect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace core {
namespace {

using Scorer = std::int16_t (*)(std::string_view, std::size_t);

// The bytes in a buffer of exactly their size, so that AddressSanitizer sees any read past the
// end (a std::string keeps a NUL there).
class ExactBuffer {
 public:
  // The bytes are copied, so the source string may go away afterwards. Embedded NULs come along,
  // since the range runs from begin to end and does not stop at a terminator.
  explicit ExactBuffer(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}
  // The view borrows from bytes_, so the ExactBuffer must outlive it. The tests therefore give
  // each buffer a name instead of calling View() on a temporary.
  std::string_view View() const { return {bytes_.data(), bytes_.size()}; }

 private:
  std::vector<char> bytes_;
};

// An embedded NUL in the piece is repeated too, but only if the caller built the string with a
// length: Repeat(std::string("a\0", 2), 50) gives 100 bytes, while a bare literal would lose its
// NUL.
std::string Repeat(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t k = 0; k < times; ++k) out += piece;
  return out;
}

// The largest std::size_t serves as the marker because it cannot be mistaken for an index into a
// real buffer.
constexpr std::size_t kWholeWindow = static_cast<std::size_t>(-1);  // min(L - 1, 999)

// One scorer call and its expected score. Bytes that contain a NUL need the std::string(literal,
// length) form, and a hex escape followed by a letter such as a or b needs a split literal,
// because the escape would otherwise swallow that letter as another hex digit.
struct ScoreRow {
  const char* name;
  Scorer scorer;
  std::string bytes;
  std::int16_t expected;
  std::size_t a = kWholeWindow;
};

// Gives the last index to score, not a length: 3 bytes give 2, and 1002 bytes give 999. The row
// must not be empty, because size() - 1 would wrap around and the result would be 999. The empty
// buffer has a test of its own.
std::size_t WindowEnd(const ScoreRow& row) {
  if (row.a != kWholeWindow) return row.a;
  return std::min<std::size_t>(row.bytes.size() - 1, 999);
}

// A std::string and not a bare literal, so that the rows can join it to literals with +.
const std::string kEsc = "\x1B";
// Exactly fills indexes 0 to 999, so whatever is appended starts at index 1000, the first one
// outside the window.
const std::string kAscii1000 = Repeat("abcdefghij", 100);

// A score is 100 * points / (2 * bytes in the window), and an exact half goes to the even
// neighbour: 5 points over 4 bytes is 62.5 and gives 62, while 127 over 100 bytes is 63.5 and
// gives 64. UTF-16 is rounded first and then halved with the fraction dropped: 4 points over 3
// bytes is 66.7, then 67, then 33. The static table is built on the first call.
const std::vector<ScoreRow>& ScoreRows() {
  static const std::vector<ScoreRow> rows = {
      // ISO-2022-JP: each designation is certain; any other escape earns nothing.
      {"JisEscDollarB", fScoreJIS, "ab" + kEsc + "$Bxy", CertainScore},
      {"JisEscParenB", fScoreJIS, kEsc + "(B", CertainScore},
      {"JisEscParenJ", fScoreJIS, kEsc + "(J", CertainScore},
      {"JisEscParenI", fScoreJIS, kEsc + "(I", CertainScore},
      {"JisEscDollarAt", fScoreJIS, kEsc + "$@", CertainScore},
      {"JisEscDollarD", fScoreJIS, kEsc + "$D", CertainScore},
      {"JisEscDollarAIsNoSignature", fScoreJIS, kEsc + "$Aab", 40},   // 4 points / 10
      {"JisEscDollarAtBufferEnd", fScoreJIS, "ab" + kEsc + "$", 38},  // 3 / 8 = 37.5
      {"JisHighBytesEarnNothing", fScoreJIS, "\x80\xFF" "ab", 25},
      {"JisAsciiOnly", fScoreJIS, "hello", 50},
      {"JisEscAtLastScannedIndexUsesLookahead", fScoreJIS, Repeat("a", 999) + kEsc + "$B",
       CertainScore},
      {"JisEscPastWindowIsNotSeen", fScoreJIS, Repeat("a", 1000) + kEsc + "$B", 50},

      // UTF-16 little-endian: points by high byte; the mark at any even offset is certain.
      {"UnicodeBomAtStart", fScoreUnicode, "\xFF\xFE" "a", CertainScore},
      {"UnicodeBomAtEvenOffset", fScoreUnicode, std::string("a\0\xFF\xFE", 4), CertainScore},
      {"UnicodeBomAtOddOffsetIsData", fScoreUnicode, std::string("a\xFF\xFE\0", 4), 50},
      {"UnicodeLetterAHighByteStops", fScoreUnicode, "aA", 0},
      {"UnicodeStopLosesEarlierPoints", fScoreUnicode, std::string("a\0b\0cA", 6), 0},
      {"UnicodeKanji", fScoreUnicode, "\xE5\x65\x2C\x67", 50},  // U+65E5 U+672C
      {"UnicodeSurrogateAndPrivateHighBytes", fScoreUnicode, std::string("\x00\xD8\x00\xF8", 4), 50},
      {"UnicodeOddLastByteThenHalved67To33", fScoreUnicode, std::string("a\0b", 3), 33},
      {"UnicodeHangulHighByteStops", fScoreUnicode, std::string("\x00\xAC", 2), 0},

      // UTF-8: the mark at a character start is certain; points by sequence length.
      {"Utf8BomAtStart", fScoreUTF8, "\xEF\xBB\xBF" "a", CertainScore},
      {"Utf8BomAfterText", fScoreUTF8, "ab\xEF\xBB\xBF", CertainScore},
      {"Utf8BomCutByBufferEnd", fScoreUTF8, "a\xEF\xBB", 17},  // 1 point / 6
      {"Utf8Hiragana", fScoreUTF8, "\xE3\x81\x82", 100},
      {"Utf8TwoByteAndAscii", fScoreUTF8, "\xC3\xA9" "a", 83},  // 5 points / 6
      {"Utf8FourByte", fScoreUTF8, "\xF0\x9F\x98\x80", 100},
      {"Utf8FiveByteOldForm", fScoreUTF8, "\xF8\x80\x80\x80\x80", 100},
      {"Utf8SixByteOldForm", fScoreUTF8, "\xFC\x80\x80\x80\x80\x80", 100},
      {"Utf8TruncatedLeadEarnsNothing", fScoreUTF8, "ab\xE3\x81", 25},
      {"Utf8BadTrailThenAsciiReadAgain", fScoreUTF8, "\xE3" "ab", 33},  // 2 points / 6
      {"Utf8StrayContinuations", fScoreUTF8, "\x80\xBF", 0},
      {"Utf8SequenceAtIndex999UsesLookahead", fScoreUTF8, Repeat("a", 999) + "\xE3\x81\x82",
       50},  // 1005 points / 2000 = 50.25

      // UTF-7: runs between plus and hyphen.
      {"Utf7EscapedPlusInShortText", fScoreUTF7, "a+-b", 75},  // 6 points / 8
      {"Utf7EscapedPlusInFullWindow", fScoreUTF7, Repeat("a", 998) + "+-", 50},  // 50.1
      {"Utf7ValidRunAGE", fScoreUTF7, "+AGE-", 100},     // 10 points / 10
      {"Utf7LeftoverBitsSetAGF", fScoreUTF7, "+AGF-", 0},
      {"Utf7RunCutBySpace", fScoreUTF7, "+AGE ", 0},
      {"Utf7RunCutBySpaceThenText", fScoreUTF7, "+AG E-", 17},  // E and hyphen: 2 / 12
      {"Utf7TwoCharacterRunTooShort", fScoreUTF7, "+AG-", 0},
      {"Utf7FourCharacterRun", fScoreUTF7, "+AAAA-", 100},      // 12 points / 12
      {"Utf7SixLeftoverBitsEarnNothing", fScoreUTF7, "+AAAAA-", 0},
      {"Utf7OrdinaryHyphen", fScoreUTF7, "a-b", 50},
      {"Utf7PlusInsideRunIsBase64", fScoreUTF7, "+A+A-", 100},  // k = 3: 10 points / 10
      {"Utf7HighBytesEarnNothing", fScoreUTF7, "\x82\xA0" "ab", 25},

      // Shift_JIS: a lead and a trail earn 4, single bytes 1, NUL only at even offsets.
      {"SjisPair", fScoreSJIS, "\x82\xA0", 100},
      {"SjisLeadE0ToEF", fScoreSJIS, "\xEA\xA4", 100},
      {"SjisTrailBelow7F", fScoreSJIS, "\x81\x40", 100},
      {"SjisTrail7FIsNoTrail", fScoreSJIS, "\x81\x7F", 25},
      {"SjisHalfWidthKatakana", fScoreSJIS, "\xB1\xDF", 50},
      {"SjisNulAtEvenOffset", fScoreSJIS, std::string("\0a", 2), 50},
      {"SjisNulAtOddOffset", fScoreSJIS, std::string("a\0", 2), 25},
      {"SjisLeadAtBufferEnd", fScoreSJIS, "a\x82", 25},
      {"SjisLeadWithBadTrailThenAscii", fScoreSJIS, "\x82\x20", 25},
      {"SjisBytesThatEarnNothing", fScoreSJIS, "\x80\xA0\xF0\xFF", 0},
      {"SjisControlAndDelete", fScoreSJIS, "\x01\x1F\x7F\x0A", 50},
      {"SjisHalfRoundsDownToEven", fScoreSJIS, "\x82\xA0" "a\x80", 62},  // 62.5
      {"SjisHalfRoundsUpToEven", fScoreSJIS,
       Repeat("\x82\xA0", 31) + "abc" + Repeat("\xF0", 35), 64},  // 127 points / 200 = 63.5

      // EUC-JP: two-byte codes, SS2 katakana, SS3 JIS X 0212.
      {"EucPair", fScoreEUC, "\xA4\xA2", 100},
      {"EucSs2Katakana", fScoreEUC, "\x8E\xB1", 100},
      {"EucSs2BadTrail", fScoreEUC, "\x8E\x20", 25},
      {"EucSs3ThreeBytes", fScoreEUC, "\x8F\xB0\xA1", 100},
      {"EucSs3CutByBufferEnd", fScoreEUC, "\x8F\xA1", 0},
      {"EucLeadAtBufferEnd", fScoreEUC, "a\xA4", 25},
      {"EucBytesThatEarnNothing", fScoreEUC, "\x80\x8D\x90\xA0\xFF", 0},
      {"EucAscii", fScoreEUC, "abc", 50},

      // The window end A given explicitly: only 0..A counts, lookahead still reaches past it.
      {"ExplicitWindowEnd", fScoreSJIS, "ab\x82\xA0\x80\x80", 50, 1},
      {"ExplicitWindowEndLookahead", fScoreSJIS, "ab\x82\xA0\x80\x80", 100, 2},  // 6 / 6
      {"WindowEndPastBufferIsClamped", fScoreEUC, "abc", 50, 5000},
  };
  return rows;
}

TEST(EncodingScorers, ScoreEachRow) {
  for (const ScoreRow& row : ScoreRows()) {
    SCOPED_TRACE(row.name);
    // Built afresh for each row, so the allocation ends exactly where that row's bytes end.
    const ExactBuffer buffer(row.bytes);
    EXPECT_EQ(row.scorer(buffer.View(), WindowEnd(row)), row.expected);
  }
}

// A window end of 0 normally means one byte to score. Here there is none, and the default view has
// a null data pointer, so a scorer has to return before it reads index 0 or divides by the byte
// count.
TEST(EncodingScorers, EmptyBufferScoresZero) {
  for (Scorer scorer : {fScoreJIS, fScoreUnicode, fScoreUTF8, fScoreUTF7, fScoreSJIS, fScoreEUC}) {
    EXPECT_EQ(scorer(std::string_view(), 0), 0);
  }
}

// Each scorer's best score: 50 for JIS and UTF-16, 100 for the rest.
TEST(EncodingScorers, MaximumScores) {
  // 1000 single bytes at 1 point each make 1000 / 2000, which is 50.
  const ExactBuffer ascii(kAscii1000);
  EXPECT_EQ(fScoreJIS(ascii.View(), 999), 50);
  // 500 little-endian units of U+3042, so 0x30 is the high byte at each odd offset. The full score
  // is halved to 50.
  const ExactBuffer utf16(Repeat(std::string("\x42\x30", 2), 500));
  EXPECT_EQ(fScoreUnicode(utf16.View(), 999), 50);
  // 1200 bytes, more than the window. 333 characters fill indexes 0 to 998, and one more starts at
  // 999 and is completed by lookahead. It earns its full 6 points, so the sum is 2004 / 2000 =
  // 100.2, which rounds to 100.
  const ExactBuffer hiraganaUtf8(Repeat("\xE3\x81\x82", 400));
  EXPECT_EQ(fScoreUTF8(hiraganaUtf8.View(), 999), 100);
  // 500 pairs at 4 points make 2000 / 2000. The pairs end exactly at index 999, so no lookahead is
  // involved, and the same holds for the EUC buffer below.
  const ExactBuffer sjis(Repeat("\x82\xA0", 500));
  EXPECT_EQ(fScoreSJIS(sjis.View(), 999), 100);
  const ExactBuffer euc(Repeat("\xA4\xA2", 500));
  EXPECT_EQ(fScoreEUC(euc.View(), 999), 100);
}

struct DetectRow {
  const char* name;
  std::string bytes;
  const char* expected;
};

// Pins both the winner and the order of precedence: a JIS escape beats either byte order mark, and
// equal scores go to SJIS. For example, a+-b gives UTF-7 75 against 50 for plain ASCII, but the
// same two signs after 998 letters give only 1002 / 2000, which rounds to 50 and ties. In the
// UTF-16 row without a mark, Shift_JIS gets 25 because its NULs lie at odd offsets, so 50 wins.
TEST(DetectEncoding, VotesEachRow) {
  const std::vector<DetectRow> rows = {
      {"Empty", "", ""},
      {"AsciiTiesGoToSjis", "Plain text, digits 123 and (punctuation).", "SJIS"},
      {"ShortTextWithEscapedPlusIsUtf7", "a+-b", "UTF7"},
      {"FullWindowWithEscapedPlusStaysSjis", Repeat("a", 998) + "+-" + Repeat("b", 10), "SJIS"},
      {"Utf16BomWins", "\xFF\xFE\x82\xA0\x82\xA0", "UNICODE"},
      {"JisEscapeBeatsUtf16Bom", "\xFF\xFE" + kEsc + "$B", "JIS"},
      {"JisEscapeBeatsUtf8Bom", "\xEF\xBB\xBF" + kEsc + "(B", "JIS"},
      {"Utf8Bom", "\xEF\xBB\xBF\x82\xA0", "UTF8"},
      {"Utf8BomLaterInWindow", "abc\xEF\xBB\xBF", "UTF8"},
      {"JisEscapeInSjisText", Repeat("\x82\xA0", 100) + kEsc + "$B" + Repeat("\x82\xA0", 100),
       "JIS"},
      {"JisLookalikeEscapeIsNoSignature", Repeat("\x82\xA0", 10) + kEsc + "$A", "SJIS"},
      {"SjisText", Repeat("\x93\xFA\x96\x7B\x8C\xEA", 20), "SJIS"},
      {"EucText", Repeat("\xC6\xFC\xCB\xDC\xB8\xEC", 20), "EUC"},
      {"Utf16AsciiWithoutBom", Repeat(std::string("a\0", 2), 50), "UNICODE"},
      {"BomPastWindowIsNotSeen", kAscii1000 + "\xEF\xBB\xBF\xE3\x81\x82", "SJIS"},
  };
  for (const DetectRow& row : rows) {
    SCOPED_TRACE(row.name);
    const ExactBuffer buffer(row.bytes);
    EXPECT_EQ(fDetectEncoding(buffer.View()), row.expected);
  }
}

// One case per sample file under tests/data/detect/<CODE>/; the folder names the answer.
struct Sample {
  // Both the folder name and the exact string the detector is expected to return.
  std::string code;
  std::filesystem::path path;
  std::string testName;
};

// GoogleTest accepts only ASCII letters, digits and underscores in a parameter name, so other
// characters are dropped and the next one kept is capitalised: prose-long-no-bom becomes
// ProseLongNoBom, and UTF8 becomes Utf8.
std::string CamelCase(const std::string& text) {
  std::string out;
  bool upper = true;
  for (char c : text) {
    // The cast matters where char is signed: passing a negative value to the cctype functions is
    // undefined.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                   : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      upper = false;
    } else {
      upper = true;
    }
  }
  return out;
}

std::vector<Sample> ListSamples() {
  std::vector<Sample> samples;
  const std::filesystem::path root = std::filesystem::path(COUNTORA_TEST_DATA_DIR) / "detect";
  for (const char* code : {"SJIS", "JIS", "EUC", "UTF8", "UTF7", "UNICODE"}) {
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception while the test cases are being listed. EveryFolderHasSamples then reports the gap.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root / code, error)) {
      if (!entry.is_regular_file()) continue;
      const std::string stem = entry.path().stem().string();
      // The names must be unique, as GoogleTest rejects duplicates. Two files in one folder that
      // differ only in extension or punctuation, such as a-b.txt and a_b.txt, would collide.
      samples.push_back({code, entry.path(), CamelCase(code) + CamelCase(stem)});
    }
  }
  // A directory iterator gives its entries in no specified order, so sorting keeps the order of
  // the cases the same on each machine.
  std::sort(samples.begin(), samples.end(),
            [](const Sample& a, const Sample& b) { return a.testName < b.testName; });
  return samples;
}

// Files the scorers get wrong, with what they answer instead and why. The opener's UTF-8 rule
// still opens the UTF-8 ones correctly (see the text_open tests).
struct KnownMiss {
  // The wrong answer is pinned, so a scorer change that makes the file come out right also fails
  // the test. The entry is then to be removed.
  const char* answer;
  const char* reason;
};
// Keyed by folder and file name with the extension, just as FolderNamesTheAnswer builds its key. A
// misspelt key matches no sample and has no effect.
const std::map<std::string, KnownMiss>& KnownMisses() {
  static const std::map<std::string, KnownMiss> misses = {
      {"UTF8/ascii-first.txt",
       {"SJIS", "the first 1000 bytes are ASCII, so every score is 50 and the tie goes to SJIS"}},
      {"UNICODE/prose-long-no-bom.txt",
       {"SJIS", "Japanese UTF-16 without a mark has mostly ASCII-range bytes, which Shift_JIS "
                "scores 1 each, and lead-trail pairs at 4; UTF-16 can score at most 50"}},
      {"UTF7/prose-long.txt",
       {"SJIS", "iconv leaves out the hyphen that closes a base64 run before a line break or "
                "punctuation; only closed runs score, so UTF-7 scores 0 and the rest ties at 50"}},
      {"UTF7/prose-short.txt", {"SJIS", "as UTF7/prose-long.txt: no run is closed by a hyphen"}},
  };
  return misses;
}

class DetectSample : public testing::TestWithParam<Sample> {};

TEST_P(DetectSample, FolderNamesTheAnswer) {
  const Sample& sample = GetParam();
  // Binary mode keeps the bytes as stored. Text mode on Windows would translate line ends and
  // could stop at a 0x1A byte.
  std::ifstream in(sample.path, std::ios::binary);
  ASSERT_TRUE(in) << sample.path;
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const ExactBuffer buffer(bytes);
  const std::string key = sample.code + "/" + sample.path.filename().string();
  const auto miss = KnownMisses().find(key);
  if (miss != KnownMisses().end()) {
    EXPECT_EQ(fDetectEncoding(buffer.View()), miss->second.answer)
        << "known miss changed (" << miss->second.reason << ")";
  } else {
    EXPECT_EQ(fDetectEncoding(buffer.View()), sample.code);
  }
}

// The generator supplies the last part of each name, as in
// Samples/DetectSample.FolderNamesTheAnswer/Utf8AsciiFirst, so a failing file can be picked out
// with a filter.
INSTANTIATE_TEST_SUITE_P(Samples, DetectSample, testing::ValuesIn(ListSamples()),
                         [](const testing::TestParamInfo<Sample>& param) { return param.param.testName; });

// A missing or empty folder adds no parameterised case, so nothing else here would fail for that
// encoding.
TEST(DetectSample, EveryFolderHasSamples) {
  const std::vector<Sample> samples = ListSamples();
  for (const char* code : {"SJIS", "JIS", "EUC", "UTF8", "UTF7", "UNICODE"}) {
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(),
                            [&](const Sample& s) { return s.code == code; }))
        << code;
  }
}

}  // namespace
}  // namespace core
