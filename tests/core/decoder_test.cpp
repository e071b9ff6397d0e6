// The six decoders, row by row: what each kind of input decodes to, and where the first bad
// sequence is. Every row also runs behind 0 to 31 ASCII bytes and across the block boundary
// (decoder_test_support.h). The mapping tables themselves are checked against glibc iconv in
// decoder_differential_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decode.h"
#include "tests/core/decoder_rows.h"
#include "tests/core/decoder_test_support.h"

namespace core {
namespace {

constexpr std::size_t kClean = kNoDecodeError;

std::string B(const char* bytes, std::size_t size) { return std::string(bytes, size); }

TEST(ShiftJisDecoder, DecodesEachRow) {
  const std::vector<DecodeRow> rows = ShiftJisRows();
  ExpectRows(DecodeShiftJis, rows, Padding::LeadAndTrail);
}

TEST(EucJpDecoder, DecodesEachRow) {
  const std::vector<DecodeRow> rows = EucJpRows();
  ExpectRows(DecodeEucJp, rows, Padding::LeadAndTrail);
}

TEST(Iso2022JpDecoder, DecodesEachRow) {
  const std::vector<DecodeRow> rows = {
      // ASCII and JIS-Roman, which Windows reads as ASCII
      {"Ascii", "just ASCII", u"just ASCII", kClean},
      {"RomanKeepsBackslashAndTilde", "\x1B(J\\~\x1B(B", u"\\~", kClean},
      // JIS X 0208 with code page 932's mapping
      {"Kanji", "\x1B$BF|K\\\x1B(B", u"\u65E5\u672C", kClean},
      {"OldJisEscape", "\x1B$@$\"\x1B(B", u"\u3042", kClean},
      {"WindowsSymbolMappings", "\x1B$B!A!@!B!]\x1B(B", u"\uFF5E\uFF3C\u2225\uFF0D", kClean},
      {"NecSpecialCharacters", "\x1B$B-!\x1B(B", u"\u2460", kClean},
      {"NecSelectedIbmExtension", "\x1B$By!\x1B(B", u"\u7E8A", kClean},
      {"EndsInKanjiMode", "\x1B$B$\"", u"\u3042", kClean},
      // control bytes keep their meaning inside a double-byte run
      {"LineBreakInKanjiMode", "\x1B$B$\"\r\n$\"\x1B(B", u"\u3042\r\n\u3042", kClean},
      // half-width katakana by escape and by SO/SI
      {"KatakanaEscape", "\x1B(I!1_\x1B(B", u"\uFF61\uFF71\uFF9F", kClean},
      {"ShiftOutShiftIn",
       "a\x0E"
       "1\x0F"
       "b",
       u"a\uFF71b", kClean},
      {"ShiftOutInKanjiMode",
       "\x1B$B\x0E"
       "1\x0F$\"\x1B(B",
       u"\uFF71\u3042", kClean},
      // an escape sequence ends the shift: after it the bytes are read in the set it names
      {"EscapeSequenceEndsShiftOut",
       "\x0E"
       "1\x1B$B$\"\x1B(B1",
       u"\uFF71\u3042"
       u"1",
       kClean},
      // JIS X 0212, both escapes
      {"Jis0212", "\x1B$(D0!\x1B(B", u"\u4E02", kClean},
      {"Jis0212ShortEscape", "\x1B$D0!\x1B(B", u"\u4E02", kClean},
      {"Jis1990AnnouncerChangesNothing", "\x1B$B\x1B&@\x1B$B$\"\x1B&@$\"\x1B(B", u"\u3042\u3042",
       kClean},
      // stray and unknown escapes: the ESC is one U+FFFD, what follows is read again
      {"UnknownEscape", "\x1B(Za", u"\uFFFD(Za", 0},
      {"UnknownTwoByteEscape", "\x1B$(Q!!", u"\uFFFD$(Q!!", 0},
      {"EscapeAtEnd", "a\x1B", u"a\uFFFD", 1},
      {"TruncatedEscape", "\x1B$", u"\uFFFD$", 0},
      {"TruncatedJis0212Escape", "\x1B$(", u"\uFFFD$(", 0},
      {"UnknownEscapeInKanjiMode", "\x1B$B\x1B(Z$\"\x1B(B", u"\uFFFD\uFFFD\u3042", 3},
      // bad bytes
      {"LeadWithoutTrail", "\x1B$B$\x1B(B", u"\uFFFD", 3},
      {"LeadAtEnd", "\x1B$B$", u"\uFFFD", 3},
      {"UnassignedRow", "\x1B$B)!\x1B(B", u"\uFFFD", 3},
      {"UserDefinedRowsAreUnmapped", "\x1B$Bu!\x1B(B", u"\uFFFD", 3},
      {"EightBitKatakanaAsInCodePage932", "\xA1\xB1\xDF", u"\uFF61\uFF71\uFF9F", kClean},
      {"EightBitKatakanaAfterKatakanaEscape", "\x1B(I\xB1\x1B(B", u"\uFF71", kClean},
      {"OtherEightBitBytes", "\x80\xA0\xE0\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
      {"EightBitBytesInKanjiMode", "\x1B$B\xA4\xA2\x1B(B", u"\uFFFD\uFFFD", 3},
      {"KatakanaOutOfRange", "\x1B(I`\x1B(B", u"\uFFFD", 3},
      {"UnassignedJis0212Code", "\x1B$(D!!\x1B(B", u"\uFFFD", 4},
  };
  ExpectRows(DecodeIso2022Jp, rows, Padding::Lead);
}

TEST(Utf8Decoder, DecodesEachRow) {
  const std::vector<DecodeRow> rows = Utf8Rows();
  ExpectRows(DecodeUtf8, rows, Padding::LeadAndTrail);
  for (const Utf8Variant& variant : Utf8Variants()) {
    SCOPED_TRACE(variant.name);
    ExpectRows(variant.decode, rows, Padding::LeadAndTrail);
  }
}

TEST(Utf16LeDecoder, DecodesEachRow) {
  const std::vector<DecodeRow> rows = {
      {"Ascii", B("a\0b\0", 4), u"ab", kClean},
      {"Kanji", "\xE5\x65\x2C\x67", u"\u65E5\u672C", kClean},
      {"Nul", B("\0\0", 2), std::u16string(1, u'\0'), kClean},
      {"SurrogatePair", B("\x3D\xD8\x00\xDE", 4), u"\U0001F600", kClean},
      {"Bom", B("\xFF\xFEz\0", 4), u"z", kClean, true},
      {"BomAfterTextIsKept", B("z\0\xFF\xFE", 4), u"z\uFEFF", kClean},
      {"ErrorOffsetCountsTheBom", B("\xFF\xFE\x00\xDC", 4), u"\uFFFD", 2, true},
      // lone surrogates and the odd final byte
      {"LoneLowSurrogate", B("\x00\xDC", 2), u"\uFFFD", 0},
      {"LoneHighSurrogate", B("\x3D\xD8z\0", 4), u"\uFFFDz", 0},
      {"HighSurrogateAtEnd", "\x3D\xD8", u"\uFFFD", 0},
      {"TwoHighsThenLow", B("\x3D\xD8\x3D\xD8\x00\xDE", 6), u"\uFFFD\U0001F600", 0},
      {"OddFinalByte", B("z\0y", 3), u"z\uFFFD", 2, false, true},
      {"OnlyOneByte", "y", u"\uFFFD", 0, false, true},
      {"HighSurrogateThenOddByte", "\x3D\xD8y", u"\uFFFD\uFFFD", 0, false, true},
  };
  ExpectRows(DecodeUtf16Le, rows, Padding::LeadAndTrail, 2);
}

TEST(Utf7Decoder, DecodesEachRow) {
  const std::vector<DecodeRow> rows = {
      // direct characters and the examples of RFC 2152
      {"Direct", "Hi Mom -!", u"Hi Mom -!", kClean},
      {"AnyAsciiIsDirect", "\\~\t\r\n", u"\\~\t\r\n", kClean},
      {"RfcSmiley", "Hi Mom -+Jjo--!", u"Hi Mom -\u263A-!", kClean},
      {"RfcMathematics", "A+ImIDkQ.", u"A\u2262\u0391.", kClean},
      {"RfcJapanese", "+ZeVnLIqe-", u"\u65E5\u672C\u8A9E", kClean},
      {"PlusMinusIsPlus", "1+-1", u"1+1", kClean},
      {"RunEndsAtText", "+AGE.", u"a.", kClean},
      {"MinusAfterRunIsDropped", "+AGE-", u"a", kClean},
      {"SecondMinusIsKept", "+AGE--", u"a-", kClean},
      {"RunEndsTheInput", "+AGE", u"a", kClean},
      {"SurrogatePair", "+2D3eAA-", u"\U0001F600", kClean},
      // bad input
      {"EightBitByte", "\xE3", u"\uFFFD", 0},
      {"PartialCharacter", "+AG-", u"\uFFFD", 3},
      {"NonZeroPaddingBits", "+AGF-", u"a\uFFFD", 4},
      {"EmptyRun", "+!", u"\uFFFD!", 0},
      {"PlusAtEnd", "+", u"\uFFFD", 0},
      {"LoneLowSurrogate", "+3AA-", u"\uFFFD", 3},
      {"LoneHighSurrogate", "+2AA-", u"\uFFFD", 3},
      {"HighSurrogateThenLetter", "+2AAAQQ-", u"\uFFFDA", 3},
      {"HighSurrogateThenPair", "+2ADYPd4A-", u"\uFFFD\U0001F600", 3},
  };
  ExpectRows(DecodeUtf7, rows, Padding::Lead);
}

// Each code picks its decoder; the empty code is code page 932 like Shift_JIS.
TEST(Decode, DispatchesByEncoding) {
  const std::string bytes = "\x82\xA0+AGE-\xA4\xA2";
  const struct {
    Encoding encoding;
    DecodeFunction decoder;
  } cases[] = {
      {Encoding::None, DecodeShiftJis},   {Encoding::ShiftJis, DecodeShiftJis},
      {Encoding::Jis, DecodeIso2022Jp},   {Encoding::EucJp, DecodeEucJp},
      {Encoding::Utf8, DecodeUtf8},       {Encoding::Utf7, DecodeUtf7},
      {Encoding::Utf16Le, DecodeUtf16Le},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("code \"") + std::string(EncodingCode(c.encoding)) + "\"");
    EXPECT_EQ(Units(Decode(c.encoding, bytes).text), Units(c.decoder(bytes).text));
  }
}

TEST(Decode, EmptyInputIsEmptyText) {
  for (const DecodeFunction decode :
       {DecodeShiftJis, DecodeEucJp, DecodeIso2022Jp, DecodeUtf8, DecodeUtf7, DecodeUtf16Le}) {
    const DecodeResult result = DecodeExact(decode, "");
    EXPECT_TRUE(result.text.empty());
    EXPECT_EQ(result.firstErrorOffset, kNoDecodeError);
  }
}

}  // namespace
}  // namespace core
