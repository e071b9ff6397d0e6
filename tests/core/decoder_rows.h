// The decoder tests' rows for the three encodings that are also counted from their bytes, so
// that the byte count's differential test runs the same corpus.
#pragma once

#include <string>
#include <vector>

#include "tests/core/decoder_test_support.h"

namespace core {
namespace rows {

inline constexpr std::size_t kClean = kNoDecodeError;

inline std::string B(const char* bytes, std::size_t size) { return std::string(bytes, size); }

}  // namespace rows

inline std::vector<DecodeRow> ShiftJisRows() {
  using rows::B;
  using rows::kClean;
  return {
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
}

inline std::vector<DecodeRow> EucJpRows() {
  using rows::B;
  using rows::kClean;
  return {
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
}

inline std::vector<DecodeRow> Utf8Rows() {
  using rows::B;
  using rows::kClean;
  return {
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
}

}  // namespace core
