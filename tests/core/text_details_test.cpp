// The details figures: UTF-8 and UTF-16 lengths, full and half width, the manuscript-paper rows; the
// line breaks an opened file had, and reopening in a chosen encoding.
#include "core/text_details.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/decode.h"
#include "core/encoding_names.h"
#include "core/line_breaks.h"
#include "core/ruby_notation.h"
#include "core/text_open.h"
#include "tests/core/kernel_test_support.h"

namespace core {
namespace {

// The rules as they read, one character at a time: the oracle of the fast layout.
std::int64_t ReferenceRows(std::u16string_view t) {
  if (t.empty()) return 0;
  std::int64_t rows = 1;
  int cells = 0;
  bool hung = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') {
      ++rows;
      cells = 0;
      hung = false;
      ++i;
      continue;
    }
    const bool pair = (t[i] & 0xFC00) == 0xD800 && i + 1 < t.size() && (t[i + 1] & 0xFC00) == 0xDC00;
    const bool hangs = !pair && HangsAtRowEnd(t[i]);
    if (pair) ++i;
    if (cells < 20) {
      ++cells;
    } else if (hangs && !hung) {
      hung = true;
    } else {
      ++rows;
      cells = 1;
      hung = false;
    }
  }
  return rows;
}

std::u16string Repeat(std::u16string_view piece, int times) {
  std::u16string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

const std::u16string kRow = Repeat(u"\u3042", 20);  // one full row of U+3042

struct FigureRow {
  const char* name;
  std::u16string text;
  std::int64_t utf8;
  std::int64_t utf16;
  std::int64_t fullWidth;
  std::int64_t halfWidth;
  std::int64_t rows;
};

const std::vector<FigureRow>& FigureRows() {
  static const std::vector<FigureRow> rows = {
      // name, text, UTF-8, UTF-16, full, half, manuscript rows
      {"Empty", u"", 0, 0, 0, 0, 0},
      {"Ascii", u"ab", 2, 4, 0, 2, 1},
      {"CrLfIsTwoAndFourBytesAndNotHalfWidth", u"a\r\nb", 4, 8, 0, 2, 2},
      {"OnlyLineBreaks", u"\r\n\r\n\r\n", 6, 12, 0, 0, 4},
      {"LoneCrAndLfAreHalfWidthCharacters", u"a\rb\n", 4, 8, 0, 4, 1},
      {"TwoAndThreeByteUtf8", u"\u00E9\u3042", 5, 4, 2, 0, 1},
      {"Utf8Edges", u"\u007F\u0080\u07FF\u0800", 8, 8, 3, 1, 1},
      {"SurrogatePairIsFourBytesTwoFullWidthOneCell", u"\U00020BB7", 4, 4, 2, 0, 1},
      {"LoneSurrogatesAreThreeBytesOfReplacement", u"\xD800x\xDC00", 7, 6, 2, 1, 1},
      {"HalfWidthKatakanaIsHalfWidth", u"\uFF71\uFF9F", 6, 4, 0, 2, 1},
      {"SpacesAndTabsCountWhateverTheOptions", u" \t\u3000", 5, 6, 1, 2, 1},
      // Manuscript paper
      {"FullRow", kRow, 60, 40, 20, 0, 1},
      {"FullRowAndOneMore", kRow + u"\u3042", 63, 42, 21, 0, 2},
      {"FullRowThenFullStopHangs", kRow + u"\u3002", 63, 42, 21, 0, 1},
      {"FullRowThenFullStopAndBracketSecondStartsRow", kRow + u"\u3002\u300D", 66, 44, 22, 0, 2},
      {"FullRowThenCommaThenText", kRow + u"\u3001\u3042", 66, 44, 22, 0, 2},
      {"HangingMarkInsideARowIsACell", Repeat(u"\u3002", 21), 63, 42, 21, 0, 1},
      {"HalfWidthCommaDoesNotHang", kRow + u",", 61, 42, 20, 1, 2},
      {"EveryHangingMark",
       kRow + u"\u3001" + kRow + u"\u3002" + kRow + u"\uFF0C" + kRow + u"\uFF0E" + kRow + u"\u300D" +
           kRow + u"\u300F" + kRow + u"\uFF09" + kRow + u"\uFF3D" + kRow + u"\uFF5D" + kRow +
           u"\u3015" + kRow + u"\u3009" + kRow + u"\u300B" + kRow + u"\u3011" + kRow + u"\u3019" +
           kRow + u"\u3017" + kRow + u"\u301F" + kRow + u"\u2019" + kRow + u"\u201D",
       18 * 63, 18 * 42, 18 * 21, 0, 18},
      {"EmptyParagraphTakesARow", u"a\r\n\r\nb", 6, 12, 0, 2, 3},
      {"TrailingBreakStartsAnEmptyRow", u"a\r\n", 3, 6, 0, 1, 2},
      {"SurrogatePairAtRowEndIsOneCell", Repeat(u"\u3042", 19) + u"\U00020BB7", 61, 42, 21, 0, 1},
      {"SurrogatePairAfterFullRowStartsRow", kRow + u"\U00020BB7", 64, 44, 22, 0, 2},
      {"HalfWidthAndTabsTakeACellEach", u"\t" + Repeat(u"a", 19) + u" ", 21, 42, 0, 21, 2},
      {"LongParagraph", Repeat(u"\u3042", 401), 1203, 802, 401, 0, 21},
  };
  return rows;
}

TEST(MeasureText, EachRowWithEveryKernel) {
  for (const auto& row : FigureRows()) {
    ForEachRunnableKernel([&](Kernel kernel) {
      SCOPED_TRACE(row.name);
      const TextFigures f = MeasureTextWith(row.text, kernel);
      EXPECT_EQ(f.utf8Bytes, row.utf8);
      EXPECT_EQ(f.utf16Bytes, row.utf16);
      EXPECT_EQ(f.fullWidth, row.fullWidth);
      EXPECT_EQ(f.halfWidth, row.halfWidth);
      EXPECT_EQ(f.manuscript.rows, row.rows);
      EXPECT_EQ(f.stats, CountText(row.text));
    });
  }
}

// Full width + half width is the character count with spaces and tabs and without line breaks.
TEST(MeasureText, FullPlusHalfIsTheCharacterCountWithoutBreaks) {
  for (const auto& row : FigureRows()) {
    SCOPED_TRACE(row.name);
    const TextFigures f = MeasureText(row.text);
    CountOptions noBreaks;
    noBreaks.lineBreaks = false;
    EXPECT_EQ(f.fullWidth + f.halfWidth, ApplyCountOptions(f.stats, noBreaks).characters);
  }
}

TEST(ManuscriptSize, PagesRoundUpAndShowWholePagesAndRowsLeft) {
  struct Case {
    std::int64_t rows, pages, wholePages, rowsLeft;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 0, 1}, Case{20, 1, 1, 0}, Case{21, 2, 1, 1},
                        Case{72, 4, 3, 12}}) {
    SCOPED_TRACE(c.rows);
    const ManuscriptSize size{c.rows};
    EXPECT_EQ(size.Pages(), c.pages);
    EXPECT_EQ(size.WholePages(), c.wholePages);
    EXPECT_EQ(size.RowsLeft(), c.rowsLeft);
  }
}

// Random texts of the characters every rule looks at, at every alignment of the vector loop,
// against the rules read one character at a time and against the UTF-8 encoder.
TEST(MeasureText, AgreesWithReferenceOnRandomText) {
  const char16_t alphabet[] = {u'a', u'\r', u'\n', 0x3042, 0x3002, 0x300D, 0x3001, 0xD842,
                               0xDFB7, 0x00E9, 0xFF71, u' ', u'\t', 0x201D};
  const unsigned seed = 20240611;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  std::uniform_int_distribution<int> length(0, 200);
  std::uniform_int_distribution<int> runOfA(0, 3);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
      // Runs of plain cells make full rows common.
      if (runOfA(rng) == 0) text += Repeat(u"\u3042", 19);
      text += alphabet[pick(rng)];
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
    ForEachRunnableKernel([&](Kernel kernel) {
      const TextFigures f = MeasureTextWith(text, kernel);
      ASSERT_EQ(f.manuscript.rows, ReferenceRows(text));
      ASSERT_EQ(f.utf8Bytes, static_cast<std::int64_t>(EncodeUtf8(text).size()));
      ASSERT_EQ(f.graphemes.clusters, static_cast<std::int64_t>(GraphemeClusterStarts(text).size()));
    });
  }
}

// The units on either side of every edge the vector loop tests a unit's two bytes against:
// the UTF-8 lengths, the pages and places the grapheme count passes over, the surrogates, the
// line break and the ruby marks, with the combining marks, pictographs and hanging marks next to
// them. Each kernel gives every figure as the scalar loop does, and the scalar loop gives what
// the separate passes give.
TEST(MeasureText, EveryKernelAgreesAtEachEdgeOfTheUnitTests) {
  const char16_t alphabet[] = {
      0x0000, 0x000A, 0x000D, 0x007C, 0x007F, 0x0080, 0x00A8, 0x00A9, 0x0301, 0x07FF, 0x0800,
      0x200D, 0x2019, 0x2212, 0x2DFF, 0x2E00, 0x3000, 0x3001, 0x300A, 0x300B, 0x3029, 0x302A,
      0x303D, 0x303E, 0x3042, 0x3098, 0x3099, 0x309A, 0x309B, 0x30FF, 0x3100, 0x3297, 0x32FF,
      0x3300, 0x5B57, 0xA5FF, 0xA600, 0xD7FF, 0xD842, 0xDBFF, 0xDC00, 0xDFB7, 0xDFFF, 0xE000,
      0xFE0F, 0xFEFF, 0xFF00, 0xFF5C, 0xFF5D, 0xFF9D, 0xFF9E, 0xFFFF, u'|', u'\r', u'\n',
      // The low byte of a ruby mark in another page of the same sixteen.
      0x017C, 0x310A, 0xFE5C, 0x4EFF};
  constexpr unsigned kSeed = 20261226;
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(alphabet) - 1);
  std::uniform_int_distribution<int> plainRun(0, 70);
  for (int round = 0; round < 400; ++round) {
    std::u16string text;
    const std::size_t target = static_cast<std::size_t>(round * 11 % 300);
    while (text.size() < target) {
      text.append(static_cast<std::size_t>(plainRun(rng) / (round % 3 + 1)), round % 2 ? u'\u6F22' : u'a');
      text += alphabet[pick(rng)];
      text += alphabet[pick(rng)];
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const TextStats counted = CountText(text);
    const TextFigures scalar = MeasureTextWith(text, Kernel::Scalar);
    ASSERT_EQ(scalar.graphemes, CountGraphemesWith(text, counted, Kernel::Scalar));
    ASSERT_EQ(scalar.withoutRuby, CountWithoutRubyWith(text, counted, Kernel::Scalar));
    ASSERT_EQ(scalar.utf8Bytes, static_cast<std::int64_t>(EncodeUtf8(text).size()));
    ASSERT_EQ(scalar.manuscript.rows, ReferenceRows(text));
    ForEachRunnableKernel([&](Kernel kernel) {
      const TextFigures f = MeasureTextWith(text, kernel);
      ASSERT_EQ(f.stats, scalar.stats);
      ASSERT_EQ(f.utf8Bytes, scalar.utf8Bytes);
      ASSERT_EQ(f.fullWidth, scalar.fullWidth);
      ASSERT_EQ(f.halfWidth, scalar.halfWidth);
      ASSERT_EQ(f.manuscript.rows, scalar.manuscript.rows);
      ASSERT_EQ(f.withoutRuby, scalar.withoutRuby);
      ASSERT_EQ(f.graphemes, scalar.graphemes);
    });
  }
}

TEST(MeasureText, OneLineOfAHundredThousandCharacters) {
  const std::u16string text = Repeat(u"\u3042\u3002", 50000);
  const TextFigures f = MeasureText(text);
  EXPECT_EQ(f.manuscript.rows, ReferenceRows(text));
  EXPECT_EQ(f.manuscript.rows, 5000);  // the marks never meet a full row: 100,000 cells
}

TEST(ClassifyLineBreaks, NamesTheKindsATextHad) {
  struct Case {
    std::u16string text;
    LineBreakKind kind;
    const char* name;
  };
  const std::u16string longPlain(100, u'x');
  for (const Case& c : {
           Case{u"", LineBreakKind::None, "none"},
           Case{u"abc", LineBreakKind::None, "none"},
           Case{u"a\r\nb\r\n", LineBreakKind::CrLf, "crlf"},
           Case{u"a\nb\n", LineBreakKind::Lf, "lf"},
           Case{u"a\rb\r", LineBreakKind::Cr, "cr"},
           Case{u"a\r\nb\n", LineBreakKind::Mixed, "mixed"},
           Case{u"a\rb\n", LineBreakKind::Mixed, "mixed"},
           Case{u"\n\r", LineBreakKind::Mixed, "mixed"},
           // A CR LF split across the eight-unit blocks of the fast path.
           Case{u"1234567\r\n" + longPlain, LineBreakKind::CrLf, "crlf"},
           Case{longPlain + u"\n", LineBreakKind::Lf, "lf"},
           Case{longPlain + u"\r", LineBreakKind::Cr, "cr"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClassifyLineBreaks(c.text), c.kind);
    EXPECT_STREQ(LineBreakKindName(ClassifyLineBreaks(c.text)), c.name);
  }
}

TEST(DecodeOpenedBuffer, TellsTheLineBreaksTheFileHad) {
  const OpenedText lf = DecodeOpenedBuffer("\xE3\x81\x82\nb\n");
  EXPECT_EQ(lf.lineBreaks, LineBreakKind::Lf);
  EXPECT_EQ(lf.text, u"\u3042\r\nb\r\n");
  EXPECT_EQ(DecodeOpenedFile("a\r\nb").lineBreaks, LineBreakKind::CrLf);
  EXPECT_EQ(DecodeOpenedBuffer("a\rb\r\nc").lineBreaks, LineBreakKind::Mixed);
  EXPECT_EQ(DecodeOpenedBuffer("").lineBreaks, LineBreakKind::None);
}

// The three kinds of file detection gets wrong, reopened with the right decoder.
TEST(DecodeOpenedBufferAs, DecodesWithTheChosenEncodingAndKeepsWhatDetectionSaid) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string detected;
    Encoding right;
    std::u16string text;
  };
  for (const Case& c : {
           // "+MEIwRA": U+3042 U+3044 in UTF-7 without the closing "-".
           Case{"Utf7WithoutClosingHyphen", "+MEIwRA", "SJIS", Encoding::Utf7, u"\u3042\u3044"},
           // U+FF71-U+FF74 in Shift_JIS: half-width katakana only.
           Case{"ShiftJisHalfWidthKatakana", "\xB1\xB2\xB3\xB4", "EUC", Encoding::ShiftJis,
                u"\uFF71\uFF72\uFF73\uFF74"},
           // U+C5B4 U+B9AC (Hangul) in UTF-16LE without a mark: its bytes pair up as EUC-JP.
           Case{"Utf16HangulWithoutMark", "\xB4\xC5\xAC\xB9", "EUC", Encoding::Utf16Le,
                u"\uC5B4\uB9AC"},
       }) {
    SCOPED_TRACE(c.name);
    const OpenedText detected = DecodeOpenedBuffer(c.bytes);
    EXPECT_EQ(detected.detected, c.detected);
    EXPECT_NE(detected.text, c.text);
    const OpenedText reopened = DecodeOpenedBufferAs(c.bytes, c.right);
    EXPECT_EQ(reopened.detected, c.detected);
    EXPECT_EQ(reopened.used, c.right);
    EXPECT_EQ(reopened.text, c.text);
  }
  EXPECT_EQ(DecodeOpenedBufferAs("", Encoding::Utf8).used, Encoding::None);
  EXPECT_EQ(DecodeOpenedBufferAs("a\nb", Encoding::Utf16Le).lineBreaks, LineBreakKind::None);
}

TEST(EncodingFromName, TakesCodesAndDisplayNamesInAnyCase) {
  for (Encoding e : kChoosableEncodings) {
    SCOPED_TRACE(std::string(EncodingCode(e)));
    EXPECT_EQ(EncodingFromName(EncodingCode(e)), e);
    EXPECT_EQ(EncodingFromName(EncodingDisplayName(e)), e);
  }
  EXPECT_EQ(EncodingFromName("utf-16le"), Encoding::Utf16Le);
  EXPECT_EQ(EncodingFromName("sjis"), Encoding::ShiftJis);
  EXPECT_EQ(EncodingFromName("latin1"), Encoding::None);
  EXPECT_EQ(EncodingFromName(""), Encoding::None);
}

// The streamed figures of `text` against the whole text's, with the text scanned a few units
// at a time (1 to 64, the fuzz targets' block sizes) and handed over in pieces of other sizes.
void ExpectStreamedAsWhole(std::u16string_view text, Kernel kernel, const ManuscriptFormat& format = {}) {
  const TextStats counted = CountText(text);
  const TextFigures whole = MeasureCountedText(text, counted, format);
  for (std::size_t chunk = 1; chunk <= 64; ++chunk) {
    SCOPED_TRACE("scanned " + std::to_string(chunk) + " at a time");
    DetailsStream stream(format, kernel, chunk);
    const std::size_t piece = chunk * 7 % 64 + 1;
    for (std::size_t at = 0; at < text.size(); at += piece) stream.Add(text.substr(at, piece));
    const TextFigures f = stream.Finish(counted);
    ASSERT_EQ(f.stats, whole.stats);
    ASSERT_EQ(f.utf8Bytes, whole.utf8Bytes);
    ASSERT_EQ(f.utf16Bytes, whole.utf16Bytes);
    ASSERT_EQ(f.fullWidth, whole.fullWidth);
    ASSERT_EQ(f.halfWidth, whole.halfWidth);
    ASSERT_EQ(f.manuscript.rows, whole.manuscript.rows);
    ASSERT_EQ(f.manuscript.rowsPerPage, whole.manuscript.rowsPerPage);
    ASSERT_EQ(f.withoutRuby, whole.withoutRuby);
    ASSERT_EQ(f.graphemes, whole.graphemes);
  }
}

TEST(DetailsStream, EveryFigureAsTheWholeTextsInAnyPieces) {
  // Clusters that run on (marks, ZWJ sequences, flags, Hangul, a Prepend), pairs, CR LF, lone
  // breaks, hanging marks and ruby marks, between runs of plain units.
  const std::u16string bits[] = {u"\u0301", u"\u3099", u"\u200D", u"\uFE0F", u"\U0001F600", u"\U0001F1EF",
                                 u"\u0600", u"\u1100", u"\u1161", u"\U00020BB7", u"\xD842", u"\xDFB7",
                                 u"\r\n", u"\r", u"\n", u"\u3002", u"\u300D", u"|", u"\u300A", u"\u300B",
                                 u" ", u"\u3000", u"\t", u"\uFF71", u"\uFF9E", u"\u00E9", u"\u5B57"};
  constexpr unsigned kSeed = 2027;
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  std::mt19937 rng(kSeed);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(bits) - 1);
  std::uniform_int_distribution<int> plainRun(0, 6);
  for (int round = 0; round < 120; ++round) {
    std::u16string text;
    const std::size_t target = static_cast<std::size_t>(round * 13 % 400);
    while (text.size() < target) {
      text.append(static_cast<std::size_t>(plainRun(rng)), round % 2 ? u'\u3042' : u'a');
      text += bits[pick(rng)];
    }
    SCOPED_TRACE("round " + std::to_string(round));
    ManuscriptFormat format;
    format.columns = 3 + round % 20;
    ExpectStreamedAsWhole(text, round % 3 == 0 ? Kernel::Scalar : BestKernel(), format);
  }
}

TEST(DetailsStream, EverySampleFileAsTheWholeText) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(COUNTORA_TEST_DATA_DIR)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().string());
    ExpectStreamedAsWhole(DecodeOpenedBuffer(std::move(bytes)).text, BestKernel());
    ++files;
  }
  EXPECT_GT(files, 0) << "tests/data is missing";
}

TEST(DetailsStream, EmptyAndOneUnit) {
  for (const std::u16string& text : {std::u16string(), std::u16string(u"\r"), std::u16string(u"\xD842")}) {
    ExpectStreamedAsWhole(text, BestKernel());
  }
}

}  // namespace
}  // namespace core
