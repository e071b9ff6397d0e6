// The six decoders, row by row: what each kind of input decodes to, and where the first bad
// sequence is. Every row also runs behind 0 to 31 ASCII bytes and across the block boundary
// (decoder_test_support.h). The mapping tables themselves are checked against glibc iconv in
// decoder_differential_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/decode.h"
#include "tests/core/decoder_test_support.h"

namespace core {
namespace {

constexpr std::size_t kClean = kNoDecodeError;

std::string B(const char* bytes, std::size_t size) { return std::string(bytes, size); }

TEST(ShiftJisDecoder, DecodesEachRow) {
  const std::vector<DecodeRow> rows = {
      // ASCII, 0x5C and 0x7E included, as code page 932 has them
      {"Ascii", "Count me, 1 2 3!", u"Count me, 1 2 3!", kClean},
      {"BackslashAndTildeStayAscii", "\x5C\x7E", u"\\~", kClean},
      {"ControlsAndNul", B("\t\r\n\0\x7F", 5), std::u16string(u"\t\r\n\0\x7F", 5), kClean},
      // half-width katakana
      {"HalfWidthKatakana", "\xA1\xB1\xDF", u"\uFF61\uFF71\uFF9F", kClean},
      // two-byte codes
      {"Hiragana", "\x82\xA0\x82\xF1", u"\u3042\u3093", kClean},
      {"Kanji", "\x93\xFA\x96\x7B\x8C\xEA", u"\u65E5\u672C\u8A9E", kClean},
      {"WindowsSymbolMappings", "\x81\x5F\x81\x60\x81\x61\x81\x7C", u"\uFF3C\uFF5E\u2225\uFF0D",
       kClean},
      {"NecSpecialCharacters", "\x87\x40\x87\x8A", u"\u2460\u3231", kClean},
      {"NecSelectedIbmExtension", "\xED\x40", u"\u7E8A", kClean},
      {"IbmExtensions", "\xFA\x40\xFC\x4B", u"\u2170\u9ED1", kClean},
      {"UserDefinedAreaEnds", "\xF0\x40\xF9\xFC", u"\uE000\uE757", kClean},
      {"KatakanaByteAfterLeadIsItsTrail", "\x83\x41\x81\xB1", u"\u30A2\uFFFD", 2},
      // single bytes that Windows maps
      {"WindowsSingleBytes", "\x80\xA0\xFD\xFE\xFF", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", kClean},
      // truncated lead byte
      {"LeadAtEnd", "\x82", u"\uFFFD", 0},
      {"LeadAtEndAfterText", "\x82\xA0\x88", u"\u3042\uFFFD", 2},
      // bad trail byte: an ASCII one is read again, any other is part of the bad sequence
      {"UnmappedCodeKeepsAsciiTrail", "\x82\x41", u"\uFFFDA", 0},
      {"DelIsNoTrail", "\x81\x7F", u"\uFFFD\x7F", 0},
      {"LineBreakAfterLeadIsKept", "\x82\r\n", u"\uFFFD\r\n", 0},
      {"NonAsciiBadTrailIsSwallowed",
       "\x82\xFD"
       "a",
       u"\uFFFDa", 0},
      {"UnassignedRowSwallowsNonAsciiTrail", "\x85\x80\x82\xA0", u"\uFFFD\u3042", 0},
      {"FirstErrorIsTheFirst", "a\x85\x40\x85\x40", u"a\uFFFD@\uFFFD@", 1},
  };
  ExpectRows(DecodeShiftJis, rows, Padding::LeadAndTrail);
}

TEST(EucJpDecoder, DecodesEachRow) {
  const std::vector<DecodeRow> rows = {
      // ASCII
      {"Ascii", "plain text\r\n", u"plain text\r\n", kClean},
      {"BackslashAndTildeStayAscii", "\x5C\x7E", u"\\~", kClean},
      // JIS X 0208, with code page 932's mapping and extensions
      {"Hiragana", "\xA4\xA2\xA4\xF3", u"\u3042\u3093", kClean},
      {"Kanji", "\xC6\xFC\xCB\xDC\xB8\xEC", u"\u65E5\u672C\u8A9E", kClean},
      {"WindowsSymbolMappings", "\xA1\xC0\xA1\xC1\xA1\xC2\xA1\xDD", u"\uFF3C\uFF5E\u2225\uFF0D",
       kClean},
      {"NecSpecialCharacters", "\xAD\xA1\xAD\xEA", u"\u2460\u3231", kClean},
      {"UserDefinedArea", "\xF5\xA1\xFE\xFE", u"\uE000\uE3AB", kClean},
      // half-width katakana after 0x8E
      {"HalfWidthKatakana", "\x8E\xA1\x8E\xB1\x8E\xDF", u"\uFF61\uFF71\uFF9F", kClean},
      // JIS X 0212 after 0x8F, with the IBM extensions and the rest of the user-defined area
      {"Jis0212Kanji", "\x8F\xB0\xA1", u"\u4E02", kClean},
      {"Jis0212IbmExtension", "\x8F\xF3\xF3", u"\u2170", kClean},
      {"Jis0212UserDefinedArea", "\x8F\xF5\xA1\x8F\xFE\xFE", u"\uE3AC\uE757", kClean},
      // C1 controls, as the reference decodes them
      {"C1Controls", "\x80\x8D\x90\x9F", u"\u0080\u008D\u0090\u009F", kClean},
      // bad single bytes
      {"BadSingleBytes", "\xA0\xFF", u"\uFFFD\uFFFD", 0},
      // truncated sequences
      {"LeadAtEnd", "\xA4", u"\uFFFD", 0},
      {"KatakanaLeadAtEnd", "\x8E", u"\uFFFD", 0},
      {"Jis0212LeadAtEnd", "\x8F", u"\uFFFD", 0},
      {"Jis0212RowAtEnd", "a\x8F\xB0", u"a\uFFFD", 1},
      // bad trail byte: an ASCII one is read again, any other is part of the bad sequence
      {"AsciiTrailIsReadAgain",
       "\xA4"
       "A",
       u"\uFFFDA", 0},
      {"AsciiAfterKatakanaLeadIsReadAgain", "\x8E\n", u"\uFFFD\n", 0},
      {"AsciiAfterJis0212LeadIsReadAgain",
       "\x8F"
       "A",
       u"\uFFFDA", 0},
      {"AsciiAfterJis0212RowIsReadAgain",
       "\x8F\xB0"
       "A",
       u"\uFFFDA", 0},
      {"NonAsciiBadTrailIsSwallowed", "\xA4\x80\xA4\xA2", u"\uFFFD\u3042", 0},
      {"KatakanaLeadSwallowsNonAsciiTrail", "\x8E\xE0\xA4\xA2", u"\uFFFD\u3042", 0},
      {"Jis0212SwallowsNonAsciiTrail", "\x8F\xB0\x80\xA4\xA2", u"\uFFFD\u3042", 0},
      // unmapped codes
      {"UnassignedRow", "\xA9\xA1", u"\uFFFD", 0},
      {"UnassignedJis0212Row", "\x8F\xA1\xA1", u"\uFFFD", 0},
  };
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
  const std::vector<DecodeRow> rows = {
      // well-formed
      {"Ascii", "ASCII only", u"ASCII only", kClean},
      {"TwoBytes", "\xC2\x80\xC3\xA9\xDF\xBF", u"\u0080\u00E9\u07FF", kClean},
      {"ThreeBytes", "\xE0\xA0\x80\xE3\x81\x82\xEF\xBF\xBF", u"\u0800\u3042\uFFFF", kClean},
      {"FourBytes", "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF", u"\U0001F600\U0010FFFF", kClean},
      {"AroundSurrogates", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000", kClean},
      {"Bom", "\xEF\xBB\xBFz", u"z", kClean, true},
      {"OnlyOneBomIsDropped", "\xEF\xBB\xBF\xEF\xBB\xBF", u"\uFEFF", kClean, true},
      {"BomAfterTextIsKept", "z\xEF\xBB\xBF", u"z\uFEFF", kClean},
      {"ErrorOffsetCountsTheBom", "\xEF\xBB\xBF\x80", u"\uFFFD", 3, true},
      // stray and bad lead bytes
      {"LoneContinuation", "\x80", u"\uFFFD", 0},
      {"OverlongTwoBytes", "\xC0\x80\xC1\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
      {"BytesNeverInUtf8", "\xF5\xFE\xFF", u"\uFFFD\uFFFD\uFFFD", 0},
      // ill-formed second bytes: the lead alone is the maximal subpart
      {"OverlongThreeBytes", "\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD", 0},
      {"Surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", 0},
      {"OverlongFourBytes", "\xF0\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
      {"AboveU10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
      // truncated sequences are one U+FFFD, and the byte that cut them is read again
      {"TruncatedThreeBytes", "\xE3\x81", u"\uFFFD", 0},
      {"TruncatedThreeBytesThenAscii", "\xE3\x81z", u"\uFFFDz", 0},
      {"TruncatedFourBytes", "\xF0\x9F\x98", u"\uFFFD", 0},
      {"TruncatedThenLead", "\xF0\x9F\xE3\x81\x82", u"\uFFFD\u3042", 0},
      {"FirstErrorIsTheFirst", "\xE3\x81\x82\xE3\x81\xE3\x81", u"\u3042\uFFFD\uFFFD", 3},
  };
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
