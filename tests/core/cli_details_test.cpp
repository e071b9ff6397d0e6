// countora-cli --details: the details window's figures of each file, and --page.
#include "tests/core/cli_test_support.h"

namespace cli_testing {

// --details: the details window's figures of each whole file. UTF-8 with LF breaks holding a
// wave dash U+301C twice, a minus sign U+2212 and U+20BB7 outside the BMP.
const std::string kUtf8Missing =
    "a\xE3\x80\x9C" "b\xE3\x80\x9C\n\xE2\x88\x92\xE3\x81\x82\xF0\xA0\xAE\xB7\n";

TEST_F(CliTest, DetailsAddTheirKeysAfterTheCounts) {
  const fs::path missing = File("missing.txt", kUtf8Missing);
  const fs::path sjis = File("sjis.txt", "\x82\xA0\x82\xA2\r\nab");  // U+3042 U+3044 CR LF ab
  const fs::path empty = File("empty.txt", "");
  const Result r = Run({"--json", "--details", missing.string(), sjis.string(), empty.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 4u);
  std::vector<std::string> keys;
  for (const auto& item : lines[0].items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "file", "encoding", "detected", "characters", "bytes", "lines",
                      "half_width_spaces", "full_width_spaces", "tabs", "over_limit", "utf8_bytes",
                      "utf16_bytes", "full_width", "half_width", "characters_without_ruby",
                      "graphemes", "fullwidth_equivalent", "halfwidth_equivalent", "page_format",
                      "manuscript_pages", "manuscript_rows", "line_breaks", "not_in_cp932"}));
  const auto& m = lines[0];
  // a U+301C b U+301C CR LF U+2212 U+3042 U+20BB7 CR LF: the LF breaks became CR LF.
  EXPECT_EQ(m["utf8_bytes"], 1 + 3 + 1 + 3 + 2 + 3 + 3 + 4 + 2);
  EXPECT_EQ(m["utf16_bytes"], 2 * 12);
  EXPECT_EQ(m["full_width"], 6);
  EXPECT_EQ(m["half_width"], 2);
  EXPECT_EQ(m["characters_without_ruby"], 8);  // no ruby: the characters, line breaks left out
  EXPECT_EQ(m["graphemes"], 7);  // as characters, but U+20BB7 is one
  // a and b a half each, U+2212 too (ambiguous, not in code page 932); the line breaks left out.
  EXPECT_EQ(m["fullwidth_equivalent"], 5.5);
  EXPECT_EQ(m["halfwidth_equivalent"], 11);
  EXPECT_EQ(m["page_format"], "20x20");
  EXPECT_EQ(m["manuscript_rows"], 3);
  EXPECT_EQ(m["manuscript_pages"], 1);
  EXPECT_EQ(m["line_breaks"], "lf");
  EXPECT_EQ(m["not_in_cp932"], nlohmann::ordered_json::parse(R"([
      {"char": "\u301c", "code": "U+301C", "count": 2, "line": 1, "column": 2},
      {"char": "\u2212", "code": "U+2212", "count": 1, "line": 2, "column": 1},
      {"char": "\ud842\udfb7", "code": "U+20BB7", "count": 1, "line": 2, "column": 3}])"));

  const auto& s = lines[1];
  EXPECT_EQ(s["line_breaks"], "crlf");
  EXPECT_EQ(s["utf8_bytes"], 3 + 3 + 2 + 2);
  EXPECT_EQ(s["not_in_cp932"], nlohmann::ordered_json::array());

  const auto& e = lines[2];
  EXPECT_EQ(e["line_breaks"], "none");
  EXPECT_EQ(e["manuscript_rows"], 0);
  EXPECT_EQ(e["manuscript_pages"], 0);
  // The total has the counts only.
  EXPECT_FALSE(lines[3].contains("utf8_bytes"));
}

// A family emoji (8 UTF-16 units), a space, a kana with a combining voiced mark, a tab and a
// line break: the counting options apply to the line break, the space and the tab alone.
TEST_F(CliTest, DetailsCountGraphemesWithTheCountingOptions) {
  const fs::path file = File("emoji.txt",
                             "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA6"
                             " \xE3\x81\x8B\xE3\x82\x99\t\r\n");
  const struct {
    std::vector<std::string> flags;
    int graphemes;
    double fullWidthEquivalent;  // the emoji and the kana 1, the rest a half
  } rows[] = {
      {{}, 4, 3},
      {{"--count-newlines"}, 5, 3.5},
      {{"--no-count-spaces", "--no-count-tabs"}, 2, 2},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = {"--json", "--details"};
    args.insert(args.end(), row.flags.begin(), row.flags.end());
    args.push_back(file.string());
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["graphemes"], row.graphemes) << lines[0].dump();
    EXPECT_EQ(lines[0]["fullwidth_equivalent"], row.fullWidthEquivalent) << lines[0].dump();
    EXPECT_EQ(lines[0]["halfwidth_equivalent"], static_cast<int>(2 * row.fullWidthEquivalent));
  }
  const std::string table = Run({"--count-newlines", "--details", file.string()}).out;
  EXPECT_NE(table.find("  graphemes         5\n"), std::string::npos) << table;
  EXPECT_NE(table.find("  full-width equiv. 3.5\n"), std::string::npos) << table;
  EXPECT_NE(table.find("  half-width equiv. 7\n"), std::string::npos) << table;
}

TEST_F(CliTest, DetailsFollowEachRowOfTheTable) {
  const fs::path missing = File("missing.txt", kUtf8Missing);
  const fs::path plain = File("plain.txt", "abc");
  const Result r = Run({"--details", missing.string(), plain.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::size_t missingRow = r.out.find(missing.string());
  const std::size_t block = r.out.find("  UTF-8 bytes", missingRow);
  const std::size_t plainRow = r.out.find(plain.string());
  const std::size_t total = r.out.find("total");
  ASSERT_NE(block, std::string::npos) << r.out;
  EXPECT_LT(missingRow, block);
  EXPECT_LT(block, plainRow);
  EXPECT_NE(r.out.find("  manuscript 20x20  1 page (3 rows)\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  not in CP932      3 characters, 4 occurrences\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    U+301C   \xE3\x80\x9C  2  1:2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  not in CP932      none\n", plainRow), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("UTF-8 bytes", total), std::string::npos) << r.out;
  // Without --details the table is as it always was.
  EXPECT_EQ(Run({missing.string()}).out.find("UTF-8 bytes"), std::string::npos);
}

// --page: the rows and pages of the format asked for, and the count without ruby notation by
// the counting options. 45 U+3042, LF, |U+89AA<<U+304A U+3084>>.
TEST_F(CliTest, PageFormatAndCountWithoutRuby) {
  std::string text;
  for (int k = 0; k < 45; ++k) text += "\xE3\x81\x82";
  text += "\n|\xE8\xA6\xAA\xE3\x80\x8A\xE3\x81\x8A\xE3\x82\x84\xE3\x80\x8B";
  const fs::path file = File("page.txt", text);
  for (const char* page : {"42x34", "42\xC3\x97" "34"}) {
    SCOPED_TRACE(page);
    const Result r = Run({"--json", "--details", "--page", page, file.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["page_format"], "42x34");
    EXPECT_EQ(lines[0]["manuscript_rows"], 3);  // 42 + 3 cells, then the second paragraph
    EXPECT_EQ(lines[0]["manuscript_pages"], 1);
    EXPECT_EQ(lines[0]["characters"], 45 + 6);
    EXPECT_EQ(lines[0]["characters_without_ruby"], 45 + 1);
  }
  const Result breaks = Run({"--json", "--details", "--count-newlines", "--page", "1x2", file.string()});
  const auto lines = JsonLines(breaks.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["characters_without_ruby"], 45 + 1 + 1);
  // A row for each character, the notation too, but the closing U+300B hangs.
  EXPECT_EQ(lines[0]["manuscript_rows"], 45 + 5);
  EXPECT_EQ(lines[0]["manuscript_pages"], 25);
  const Result table = Run({"--details", "--page", "42x34", file.string()});
  EXPECT_NE(table.out.find("  manuscript 42x34  1 page (3 rows)\n"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("  without ruby      46\n"), std::string::npos) << table.out;
}

}  // namespace cli_testing

namespace cli_testing {

// --details alone reads each file a block at a time; with --line-limit the file is read whole.
// Every sample file's figures are the same both ways, each encoding detected and forced.
TEST_F(CliTest, DetailsReadInBlocksAsFromTheWholeFile) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(COUNTORA_TEST_DATA_DIR)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  ASSERT_FALSE(files.empty()) << "tests/data is missing";
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"--encoding", "SJIS"}, std::vector<std::string>{"--page", "7x3"}}) {
    std::vector<std::string> streamed = {"--json", "--details"};
    streamed.insert(streamed.end(), options.begin(), options.end());
    std::vector<std::string> whole = streamed;
    whole.insert(whole.end(), {"--line-limit", "1000"});
    streamed.insert(streamed.end(), files.begin(), files.end());
    whole.insert(whole.end(), files.begin(), files.end());
    const Result s = Run(streamed);
    const Result w = Run(whole);
    ASSERT_EQ(s.status, w.status) << s.err << w.err;
    const auto sLines = JsonLines(s.out);
    const auto wLines = JsonLines(w.out);
    ASSERT_EQ(sLines.size(), files.size() + 1);
    ASSERT_EQ(wLines.size(), sLines.size());
    for (std::size_t i = 0; i < sLines.size(); ++i) {
      for (const auto& item : sLines[i].items()) {
        EXPECT_EQ(item.value(), wLines[i][item.key()]) << sLines[i]["file"] << " " << item.key();
      }
    }
  }
}

}  // namespace cli_testing
