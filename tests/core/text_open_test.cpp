// The opener's decoding rules: detection, the UTF-8 rule, NUL and line-break clean-up.
#include "core/text_open.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/line_breaks.h"
#include "core/text_stats.h"
#include "tests/core/kernel_test_support.h"

namespace core {
namespace {

const std::string kUtf8Nihongo = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // U+65E5 U+672C U+8A9E

void ExpectOpened(const std::string& bytes, const std::string& detected, Encoding used,
                  const std::u16string& text) {
  const OpenedText fromView = DecodeOpenedFile(bytes);
  EXPECT_EQ(fromView.detected, detected);
  EXPECT_EQ(fromView.used, used);
  EXPECT_EQ(fromView.text, text);
  const OpenedText fromBuffer = DecodeOpenedBuffer(bytes);
  EXPECT_EQ(fromBuffer.detected, detected);
  EXPECT_EQ(fromBuffer.used, used);
  EXPECT_EQ(fromBuffer.text, text);
}

TEST(DecodeOpenedFile, EmptyFileHasNoEncoding) {
  ExpectOpened("", "", Encoding::None, u"");
}

// Scored "SJIS" from its ASCII opening, but valid UTF-8 as a whole: opened as UTF-8.
TEST(DecodeOpenedFile, Utf8AfterAsciiOpeningOpensAsUtf8) {
  const std::string bytes = std::string(1000, 'a') + kUtf8Nihongo;
  ExpectOpened(bytes, "SJIS", Encoding::Utf8, std::u16string(1000, u'a') + u"\u65E5\u672C\u8A9E");
}

// ASCII is valid UTF-8 but holds no multi-byte sequence: it stays with the detected code.
TEST(DecodeOpenedFile, AsciiStaysShiftJis) {
  ExpectOpened("plain", "SJIS", Encoding::ShiftJis, u"plain");
}

// Shift_JIS that is not valid UTF-8 is not taken for UTF-8.
TEST(DecodeOpenedFile, ShiftJisStaysShiftJis) {
  ExpectOpened("\x93\xFA\x96\x7B\x8C\xEA", "SJIS", Encoding::ShiftJis, u"\u65E5\u672C\u8A9E");
}

TEST(DecodeOpenedFile, EucJpByDetection) {
  ExpectOpened("\xC6\xFC\xCB\xDC\xB8\xEC", "EUC", Encoding::EucJp, u"\u65E5\u672C\u8A9E");
}

TEST(DecodeOpenedFile, Utf16WithBomDropsTheMark) {
  ExpectOpened(std::string("\xFF\xFE\xE5\x65\x2C\x67\x9E\x8A", 8), "UNICODE", Encoding::Utf16Le,
               u"\u65E5\u672C\u8A9E");
}

// ASCII in UTF-16 without a mark: the NULs at odd offsets keep Shift_JIS below UTF-16.
TEST(DecodeOpenedFile, Utf16WithoutBomKeepsFirstCharacter) {
  ExpectOpened(std::string("a\0b\0\n\0c\0", 8), "UNICODE", Encoding::Utf16Le, u"ab\r\nc");
}

TEST(DecodeOpenedFile, NulBecomesReplacementCharacter) {
  ExpectOpened(std::string("\xFF\xFE" "a\0\0\0b\0", 8), "UNICODE", Encoding::Utf16Le,
               u"a\uFFFDb");
  // Scored highest as ISO-2022-JP, whose ASCII state passes the NUL through.
  ExpectOpened(std::string("a\0b", 3), "JIS", Encoding::Jis, u"a\uFFFDb");
}

// Long enough for the eight-unit path, with NULs in every lane and at the tail.
TEST(DecodeOpenedFile, EveryNulOfALongTextIsReplaced) {
  std::string bytes = "\xFF\xFE";
  std::u16string expected;
  for (int k = 0; k < 61; ++k) {
    const bool nul = k % 5 == 0 || k % 7 == 0;
    bytes += nul ? std::string(2, '\0') : std::string("b\0", 2);
    expected += nul ? u'\uFFFD' : u'b';
  }
  ExpectOpened(bytes, "UNICODE", Encoding::Utf16Le, expected);
}

TEST(DecodeOpenedFile, LineBreaksBecomeCrLf) {
  ExpectOpened("a\nb\rc\r\nd", "SJIS", Encoding::ShiftJis, u"a\r\nb\r\nc\r\nd");
  ExpectOpened(kUtf8Nihongo + "\n" + kUtf8Nihongo + "\n", "UTF8", Encoding::Utf8,
               u"\u65E5\u672C\u8A9E\r\n\u65E5\u672C\u8A9E\r\n");
}

// Widening the breaks in the bytes (DecodeOpenedBuffer) and in the text (DecodeOpenedFile)
// must agree where a CR or LF byte follows a bad or cut-off sequence.
TEST(DecodeOpenedFile, BreaksAfterBrokenSequencesStayBreaks) {
  ExpectOpened("\x93\xFA\x82\nx\x82\r", "SJIS", Encoding::ShiftJis,
               u"\u65E5\uFFFD\r\nx\uFFFD\r\n");
  ExpectOpened("\xC6\xFC\xC6\xFC\xA4\r\x8F\xA1\n\x8E\r\n", "EUC", Encoding::EucJp,
               u"\u65E5\u65E5\uFFFD\r\n\uFFFD\r\n\uFFFD\r\n");
  ExpectOpened(kUtf8Nihongo + kUtf8Nihongo + "\xE6\x97\n\xE6\r\r\n", "UTF8", Encoding::Utf8,
               u"\u65E5\u672C\u8A9E\u65E5\u672C\u8A9E\uFFFD\r\n\uFFFD\r\n\r\n");
}

TEST(DecodeOpenedFile, Utf8BomDropped) {
  ExpectOpened("\xEF\xBB\xBF" "a", "UTF8", Encoding::Utf8, u"a");
}

TEST(DecodeOpenedFile, ShortTextWithEscapedPlusIsUtf7) {
  ExpectOpened("a+-b", "UTF7", Encoding::Utf7, u"a+b");
}

TEST(DecodeOpenedFile, JisByEscape) {
  ExpectOpened("\x1B$BF|\x1B(B", "JIS", Encoding::Jis, u"\u65E5");
}

}  // namespace
}  // namespace core

namespace core {
namespace {

// The opener's one pass gives what counting the opened text and classifying the decoded text
// give, with NULs, every kind of break, and breaks cut at the vector loops' block ends, on
// every kernel.
TEST(DecodeOpenedFile, ScanCountsTheOpenedText) {
  std::mt19937 rng(20261225);
  const char16_t alphabet[] = {u'a', u' ', u'\t', u'\r', u'\n', u'\0', u'\u3000', u'\uFF61',
                               u'\u65E5', u'\u00E9', u'\uFFFD'};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet / sizeof alphabet[0] - 1);
  std::vector<std::u16string> texts = {u"", u"\r", u"\n", u"\r\n", u"a\rb\nc\r\nd", std::u16string(40, u'\0')};
  for (std::size_t size : {7, 15, 16, 17, 33, 100, 1000}) {
    for (int round = 0; round < 20; ++round) {
      std::u16string text(size, u'a');
      for (char16_t& unit : text) unit = alphabet[pick(rng)];
      texts.push_back(text);
    }
  }
  ForEachRunnableKernel([&](Kernel kernel) {
    for (const std::u16string& text : texts) {
      const OpenedScan scan = ScanOpenedText(text, kernel);
      ASSERT_EQ(scan.stats, CountText(NormalizeOpenedText(text)));
      const std::u16string bytes(text);
      OpenedText opened = DecodeOpenedBufferAs(
          std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size() * 2), Encoding::Utf16Le);
      if (text.empty()) continue;
      // The alphabet has no byte-order mark and no lone surrogate, so UTF-16 gives the text back.
      ASSERT_EQ(opened.stats, CountText(opened.text));
      ASSERT_EQ(opened.lineBreaks, ClassifyLineBreaks(text));
      ASSERT_EQ(opened.text, NormalizeOpenedText(text));
    }
  });
}

}  // namespace
}  // namespace core
