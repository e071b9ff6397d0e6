// countora-cli --sections: each answer's object in the JSON output and its line in the table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/sections_output.h"
#include "tests/core/cli_test_support.h"

namespace {

// 前書き, then Q1（5字以内） over, Q2 300字程度 (程度 short), Q3（3～5字） within, ■備考 without a
// limit, Q4（2字以上） reached, Q5（0字） of a limit of 0.
const std::u16string kText =
    u"\u524D\u66F8\u304D\r\n"
    u"Q1\uFF085\u5B57\u4EE5\u5185\uFF09\r\n\u3042\u3044\u3046\u3048\u304A\u304B\r\n"
    u"Q2 300\u5B57\u7A0B\u5EA6\r\n\u3042\r\n"
    u"Q3\uFF083\uFF5E5\u5B57\uFF09\r\n\u3042\u3000\u3044\u3046\r\n"
    u"\u25A0\u5099\u8003\r\n\u3042\u3044\r\n"
    u"Q4\uFF082\u5B57\u4EE5\u4E0A\uFF09\r\n\u3042\u3044\r\n"
    u"Q5\uFF080\u5B57\uFF09\r\n";

TEST(CliSections, JsonHoldsEachAnswerWithItsBoundsAndVerdict) {
  core::CountOptions options;
  nlohmann::ordered_json object;
  cli::AddSectionsJson(object, cli::MeasureSections(kText, options));
  const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"json([
    {"title": "(\u898B\u51FA\u3057\u306A\u3057)", "characters": 3, "mode": null, "min": null, "max": null, "ratio": null, "verdict": null},
    {"title": "Q1\uFF085\u5B57\u4EE5\u5185\uFF09", "characters": 6, "mode": "\u4EE5\u5185", "min": null, "max": 5, "ratio": 120, "verdict": "\u8D85\u904E"},
    {"title": "Q2 300\u5B57\u7A0B\u5EA6", "characters": 1, "mode": "\u7A0B\u5EA6", "min": 300, "max": 300, "ratio": 0, "verdict": "\u5C11\u306A\u3044"},
    {"title": "Q3\uFF083\uFF5E5\u5B57\uFF09", "characters": 4, "mode": "\u7BC4\u56F2", "min": 3, "max": 5, "ratio": 80, "verdict": "\u7BC4\u56F2\u5185"},
    {"title": "\u25A0\u5099\u8003", "characters": 2, "mode": null, "min": null, "max": null, "ratio": null, "verdict": null},
    {"title": "Q4\uFF082\u5B57\u4EE5\u4E0A\uFF09", "characters": 2, "mode": "\u4EE5\u4E0A", "min": 2, "max": null, "ratio": 100, "verdict": "\u9054\u6210"},
    {"title": "Q5\uFF080\u5B57\uFF09", "characters": 0, "mode": "\u4EE5\u5185", "min": null, "max": 0, "ratio": null, "verdict": "\u5341\u5206"}
  ])json");
  EXPECT_EQ(object["sections"], expected) << object["sections"].dump(1);

  // The counting options reach the bodies: a full-width space left out.
  options.fullWidthSpaces = false;
  nlohmann::ordered_json without;
  cli::AddSectionsJson(without, cli::MeasureSections(kText, options));
  EXPECT_EQ(without["sections"][3]["characters"], 3);
  EXPECT_EQ(without["sections"][3]["verdict"], "\u7BC4\u56F2\u5185");

  nlohmann::ordered_json none;
  cli::AddSectionsJson(none, cli::MeasureSections(u"\r\n", options));
  EXPECT_EQ(none["sections"], nlohmann::ordered_json::array());
}

TEST(CliSections, TableLinesLineUpTheFiguresBeforeTheTitle) {
  const std::u16string text = u"Q1\uFF08100\u5B57\u4EE5\u5185\uFF09\r\n\u3042\u3044\r\n\u3010\u5099\u8003\u3011\r\n\u3042";
  EXPECT_EQ(cli::SectionsBlock(cli::MeasureSections(text, {})),
            "  sections          2 (over 0, short 1)\n"
            "    2  100\u5B57\u4EE5\u5185     2%  \u4E0D\u8DB3      Q1\uFF08100\u5B57\u4EE5\u5185\uFF09\n"
            "    1                              \u3010\u5099\u8003\u3011\n");
  EXPECT_EQ(cli::SectionsBlock({}), "  sections          0 (over 0, short 0)\n");
}

}  // namespace

namespace cli_testing {

// The program itself: each file's answers after its counts, none in the total row, and the
// exit status of the counts alone.
TEST_F(CliTest, SectionsFollowEachFilesCounts) {
  // UTF-8 with LF breaks: 【自己PR】（3字程度） then あいう; Shift_JIS: Q1（2字以内） then あいう.
  const fs::path utf8 = File("utf8.txt", "\xE3\x80\x90\xE8\x87\xAA\xE5\xB7\xB1PR\xE3\x80\x91\xEF\xBC\x88" "3"
                                        "\xE5\xAD\x97\xE7\xA8\x8B\xE5\xBA\xA6\xEF\xBC\x89\n\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\n");
  const fs::path sjis = File("sjis.txt", "Q1\x81\x69" "2\x8E\x9A\x88\xC8\x93\xE0\x81\x6A\r\n\x82\xA0\x82\xA2\x82\xA4");
  const Result r = Run({"--json", "--sections", utf8.string(), sjis.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["sections"], nlohmann::ordered_json::parse(R"json([{"title": "\u3010\u81EA\u5DF1PR\u3011\uFF083\u5B57\u7A0B\u5EA6\uFF09",
      "characters": 3, "mode": "\u7A0B\u5EA6", "min": 3, "max": 3, "ratio": 100, "verdict": "\u7BC4\u56F2\u5185"}])json"));
  EXPECT_EQ(lines[1]["sections"][0]["characters"], 3);
  EXPECT_EQ(lines[1]["sections"][0]["verdict"], "\u8D85\u904E");
  EXPECT_FALSE(lines[2].contains("sections"));

  // Without the option, no key; in the table, the answers under the file's row, from stdin too.
  EXPECT_FALSE(JsonLines(Run({"--json", utf8.string()}).out).at(0).contains("sections"));
  const Result table = Run({"--sections", "-"}, "Q1\x81\x69" "2\x8E\x9A\x88\xC8\x93\xE0\x81\x6A\r\n\x82\xA0\x82\xA2\x82\xA4");
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("\n  sections          1 (over 1, short 0)\n    3  2\u5B57\u4EE5\u5185   150%  \u8D85\u904E"),
            std::string::npos)
      << table.out;
}

}  // namespace cli_testing
