// countora-cli --line-limit: the lines wider than a subtitle's or a headline's width, the exit
// status and over_limit, and the values it refuses.
#include "tests/core/cli_test_support.h"

namespace cli_testing {

// Three lines of kanji (U+6F22, 3 bytes in UTF-8) with LF breaks: 13, 13.5 and 15.5 wide.
std::string KanjiLines() {
  std::string kanji;
  for (int k = 0; k < 13; ++k) kanji += "\xE6\xBC\xA2";
  return kanji + "\n" + kanji + "a\n" + kanji + "\xE6\xBC\xA2\xE6\xBC\xA2 \n";
}

TEST_F(CliTest, LineLimitListsTheLinesWiderThanIt) {
  const fs::path file = File("subtitle.txt", KanjiLines());
  const struct {
    const char* limit;
    int status;
    const char* linesOver;
  } rows[] = {
      {"13", 1, R"([{"line": 2, "width": 13.5}, {"line": 3, "width": 15.5}])"},
      {"13.5", 1, R"([{"line": 3, "width": 15.5}])"},
      {"15.5", 0, "[]"},
      {"0", 0, nullptr},  // no limit, as without the option
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.limit);
    const Result r = Run({"--json", "--line-limit", row.limit, file.string()});
    EXPECT_EQ(r.status, row.status) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u);
    if (row.linesOver == nullptr) {
      EXPECT_FALSE(lines[0].contains("lines_over"));
    } else {
      EXPECT_EQ(lines[0]["lines_over"], nlohmann::ordered_json::parse(row.linesOver));
    }
    EXPECT_EQ(lines[0]["over_limit"], row.status == 1 ? nlohmann::ordered_json::array({"line_width"})
                                                      : nlohmann::ordered_json::array());
  }
  // With another limit over, and in the total of two files, in the order of the limits.
  const fs::path narrow = File("narrow.txt", "abc\n");
  const Result both = Run({"--json", "--line-limit", "13", "--max-lines", "1", file.string(), narrow.string()});
  EXPECT_EQ(both.status, 1);
  const auto lines = JsonLines(both.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["over_limit"], nlohmann::ordered_json::array({"lines", "line_width"}));
  EXPECT_EQ(lines[1]["lines_over"], nlohmann::ordered_json::array());
  EXPECT_EQ(lines[2]["over_limit"], nlohmann::ordered_json::array({"lines", "line_width"}));

  const Result table = Run({"--line-limit", "13", file.string()});
  EXPECT_NE(table.out.find("  lines over        2 (line 2: 13.5, line 3: 15.5)\n"), std::string::npos) << table.out;
}

TEST_F(CliTest, LineLimitRefusesWhatIsNoWidth) {
  const fs::path file = File("a.txt", "abc");
  for (const char* bad : {"-1", "1e9", "1000000000", "text", "13.25", "1000.5", ""}) {
    SCOPED_TRACE(bad);
    const Result r = Run({"--line-limit", bad, file.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--line-limit takes a width in full-width characters"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

}  // namespace cli_testing
