// The count report: its lines in the report's order and its bytes as the file holds them.
#include "core/count_report.h"

#include <gtest/gtest.h>

#include <string>

#include "core/decode.h"

namespace core {
namespace {

// Two lines, AB and C: 3 characters, 5 bytes, 2 lines, no spaces or tabs.
TEST(CountReport, TwoLineTextByteForByte) {
  const ReportFields fields{u"3", u"5", u"2", u"0", u"0", u"0"};
  const std::string expected =
      "\xE6\x96\x87\xE5\xAD\x97\xE6\x95\xB0\xEF\xBC\x9A" "3\r\n"                  // characters
      "\xE3\x83\x90\xE3\x82\xA4\xE3\x83\x88\xE6\x95\xB0\xEF\xBC\x9A" "5\r\n"      // bytes
      "\xE8\xA1\x8C\xE6\x95\xB0\xEF\xBC\x9A" "2\r\n"                              // lines
      "\xE5\x8D\x8A\xE8\xA7\x92\xE7\xA9\xBA\xE7\x99\xBD\xEF\xBC\x9A" "0\r\n"      // half-width
      "\xE5\x85\xA8\xE8\xA7\x92\xE7\xA9\xBA\xE7\x99\xBD\xEF\xBC\x9A" "0\r\n"      // full-width
      "\xE3\x82\xBF\xE3\x83\x96\xE6\x96\x87\xE5\xAD\x97\xEF\xBC\x9A" "0\r\n"      // tabs
      "\r\n"
      "----- \xE5\x85\xA5\xE5\x8A\x9B\xE6\x96\x87\xE5\xAD\x97 -----\r\n"
      "AB\r\nC";
  EXPECT_EQ(EncodeUtf8(BuildCountReport(fields, u"AB\r\nC")), expected);
}

TEST(CountReport, ReadsBoxesInReportOrderNotSlotOrder) {
  const ReportFields fields{u"10", u"20", u"30", u"40", u"50", u"60"};
  const std::u16string report = BuildCountReport(fields, u"");
  EXPECT_EQ(report,
            u"\u6587\u5B57\u6570\uFF1A10\r\n"
            u"\u30D0\u30A4\u30C8\u6570\uFF1A20\r\n"
            u"\u884C\u6570\uFF1A30\r\n"
            u"\u534A\u89D2\u7A7A\u767D\uFF1A40\r\n"
            u"\u5168\u89D2\u7A7A\u767D\uFF1A50\r\n"
            u"\u30BF\u30D6\u6587\u5B57\uFF1A60\r\n"
            u"\r\n"
            u"----- \u5165\u529B\u6587\u5B57 -----\r\n");
}

// Before the first count the boxes are empty: the labels stand with nothing after the colons.
TEST(CountReport, EmptyBoxesLeaveLabelsAlone) {
  const std::u16string report = BuildCountReport(ReportFields{}, u"x");
  EXPECT_EQ(report.substr(0, 6), u"\u6587\u5B57\u6570\uFF1A\r\n");
  EXPECT_EQ(report.substr(report.size() - 3), u"\r\nx");
}

// The text goes in as given: its own line breaks, a final break kept, a NUL not cutting it.
TEST(CountReport, TextIsCopiedWhole) {
  const std::u16string text(u"a\r\n\0b\r\n", 7);
  const std::u16string report = BuildCountReport(ReportFields{}, text);
  EXPECT_EQ(report.substr(report.size() - text.size()), text);
}

}  // namespace
}  // namespace core
