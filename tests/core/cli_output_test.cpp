// countora-cli's rows and total, in JSON and in the table: the limits, the report and the exit
// status.
#include "tests/core/cli_test_support.h"

namespace cli_testing {

TEST_F(CliTest, JsonHasEveryKeyInOrder) {
  const fs::path file = File("a.txt", kSjisSample);
  const Result r = Run({"--json", file.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& item : lines[0].items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"file", "encoding", "detected", "characters", "bytes",
                                            "lines", "half_width_spaces", "full_width_spaces",
                                            "tabs", "over_limit"}));
  const auto& o = lines[0];
  EXPECT_EQ(o["file"], file.string());
  EXPECT_EQ(o["encoding"], "SJIS");
  EXPECT_EQ(o["detected"], "SJIS");
  // 11 units (the LF became CR LF); the line break is not counted by default.
  EXPECT_EQ(o["characters"], 9);
  EXPECT_EQ(o["bytes"], 6 + 4 + 2 + 1);  // kanji, " a\tb", full-width space, x
  EXPECT_EQ(o["lines"], 2);
  EXPECT_EQ(o["half_width_spaces"], 1);
  EXPECT_EQ(o["full_width_spaces"], 1);
  EXPECT_EQ(o["tabs"], 1);
  EXPECT_EQ(o["over_limit"], nlohmann::ordered_json::array());
}

TEST_F(CliTest, OverLimitExitsOneAndNamesTheCounts) {
  const fs::path file = File("a.txt", kSjisSample);
  const Result r = Run({"--json", "--max-chars", "8", "--max-bytes", "13", "--max-lines", "1.5",
                        file.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(JsonLines(r.out).at(0)["over_limit"],
            nlohmann::ordered_json::array({"characters", "lines"}));
  // A limit equal to the count is not over it.
  EXPECT_EQ(Run({"--max-chars", "9", file.string()}).status, 0);
}

TEST_F(CliTest, SeveralFilesEndWithTotal) {
  const fs::path a = File("a.txt", kSjisSample);
  const fs::path b = File("b.txt", "abc\n");
  const Result r = Run({"--json", "--max-chars", "5", a.string(), b.string()});
  EXPECT_EQ(r.status, 1);
  const auto lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  const auto& total = lines[2];
  EXPECT_TRUE(total["file"].is_null());
  EXPECT_TRUE(total["encoding"].is_null());
  EXPECT_TRUE(total["detected"].is_null());
  EXPECT_EQ(total["characters"], 9 + 3);
  EXPECT_EQ(total["bytes"], 13 + 3);
  EXPECT_EQ(total["lines"], 2 + 2);
  EXPECT_EQ(total["tabs"], 1);
  EXPECT_EQ(total["over_limit"], nlohmann::ordered_json::array({"characters"}));

  const Result table = Run({a.string(), b.string()});
  EXPECT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("characters"), std::string::npos);
  EXPECT_NE(table.out.find("total"), std::string::npos);
  EXPECT_NE(table.out.find(b.string()), std::string::npos);
}

// The table's columns are fixed before the first row is printed, from the files' sizes: the
// widest counts a file's bytes can make still fit them. Lone LFs become CR LF (2 bytes each
// when counted), and a byte that decodes to U+FFFD counts 2 bytes; the total adds a line for
// each file. Every row's file name starts where the header's "file" does.
TEST_F(CliTest, TableColumnsHoldTheLargestCountsOfTheSizes) {
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::pair<std::string, std::string>> files;
  } rows[] = {
      // 60,000 bytes in all: 5 digits, but twice that is 6, and so are the lines of the last.
      {"LoneLineFeeds", {"--count-newlines"}, {{"small.txt", "a"}, {"lf.txt", std::string(59999, '\n')}}},
      {"BadBytes", {}, {{"small.txt", "a"}, {"bad.txt", "\xEF\xBB\xBF" + std::string(59996, '\xFF')}}},
      {"LinesOfManyFiles", {"--max-lines", "1"}, {{"a.txt", std::string(49999, '\n')}, {"b.txt", std::string(50000, '\n')}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> args = row.options;
    std::vector<std::string> names;
    for (const auto& [name, bytes] : row.files) names.push_back(File(name, bytes).string());
    names.push_back("total");
    args.insert(args.end(), names.begin(), names.end() - 1);
    const Result r = Run(args);
    std::istringstream in(r.out);
    std::string header;
    ASSERT_TRUE(std::getline(in, header));
    const std::size_t file = header.find("file");
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line) && line[0] != '*'; ++lines) {
      ASSERT_LT(lines, names.size()) << r.out;
      EXPECT_EQ(line.size() > file ? line.substr(file) : line, names[lines]) << r.out;
    }
    EXPECT_EQ(lines, names.size()) << r.out;
  }
}

TEST_F(CliTest, UnreadableFileIsNamedAndOthersStillCounted) {
  const fs::path good = File("good.txt", "abc");
  const fs::path missing = dir_ / "missing.txt";
  const fs::path folder = dir_ / "folder";
  fs::create_directory(folder);
  const Result r = Run({"--json", missing.string(), good.string(), folder.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("\"" + missing.string() + "\": No such file or directory"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("\"" + folder.string() + "\": it is a folder"), std::string::npos) << r.err;
  const auto lines = JsonLines(r.out);
  ASSERT_EQ(lines.size(), 2u);  // the good file and the total
  EXPECT_EQ(lines[0]["file"], good.string());
  EXPECT_EQ(lines[1]["characters"], 3);
}

// Trouble outranks a count over its limit.
TEST_F(CliTest, UnreadableWinsOverLimit) {
  const fs::path good = File("good.txt", "abcdef");
  EXPECT_EQ(Run({"--max-chars", "1", good.string(), (dir_ / "nothing").string()}).status, 2);
}

TEST_F(CliTest, DashReadsStandardInput) {
  const Result r = Run({"--json", "-"}, std::string("\xFF\xFE" "a\0\n\0", 6));
  EXPECT_EQ(r.status, 0) << r.err;
  const auto o = JsonLines(r.out).at(0);
  EXPECT_EQ(o["file"], "-");
  EXPECT_EQ(o["encoding"], "UNICODE");
  EXPECT_EQ(o["lines"], 2);
}

TEST_F(CliTest, EmptyFileHasEmptyEncoding) {
  const Result r = Run({"--json", File("empty.txt", "").string()});
  EXPECT_EQ(r.status, 0);
  const auto o = JsonLines(r.out).at(0);
  EXPECT_EQ(o["encoding"], "");
  EXPECT_EQ(o["detected"], "");
  EXPECT_EQ(o["characters"], 0);
  EXPECT_EQ(o["lines"], 1);
}

TEST_F(CliTest, Utf8AfterAsciiOpeningIsReadAsUtf8) {
  const Result r =
      Run({"--json", File("u.txt", std::string(1200, 'a') + "\xE6\x97\xA5").string()});
  const auto o = JsonLines(r.out).at(0);
  EXPECT_EQ(o["detected"], "SJIS");
  EXPECT_EQ(o["encoding"], "UTF8");
  EXPECT_EQ(o["characters"], 1201);
  EXPECT_EQ(o["bytes"], 1202);
}

// Counts past 2^31 are compared with their limits whole.
TEST(CountsOverLimit, ComparesCountsPastTwoToTheThirtyOne) {
  core::TextStats stats;
  stats.characters = std::int64_t{1} << 31;
  stats.bytes = std::int64_t{1} << 32;
  stats.lines = 3;
  const cli::Limits limits{u"2147483647", u"4294967296", u"2"};
  EXPECT_EQ(cli::CountsOverLimit(stats, limits), (std::vector<std::string>{"characters", "lines"}));
  EXPECT_EQ(cli::BoxTexts(stats).bytes, u"4294967296");
}

// The report as the window saves it: the line breaks of the opened text are CR LF.
TEST_F(CliTest, ReportIsWrittenByteForByte) {
  const fs::path report = dir_ / "report.txt";
  const Result r = Run({"--report", report.string(), File("a.txt", "AB\nC").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(report),
            "\xE6\x96\x87\xE5\xAD\x97\xE6\x95\xB0\xEF\xBC\x9A" "3\r\n"
            "\xE3\x83\x90\xE3\x82\xA4\xE3\x83\x88\xE6\x95\xB0\xEF\xBC\x9A" "3\r\n"
            "\xE8\xA1\x8C\xE6\x95\xB0\xEF\xBC\x9A" "2\r\n"
            "\xE5\x8D\x8A\xE8\xA7\x92\xE7\xA9\xBA\xE7\x99\xBD\xEF\xBC\x9A" "0\r\n"
            "\xE5\x85\xA8\xE8\xA7\x92\xE7\xA9\xBA\xE7\x99\xBD\xEF\xBC\x9A" "0\r\n"
            "\xE3\x82\xBF\xE3\x83\x96\xE6\x96\x87\xE5\xAD\x97\xEF\xBC\x9A" "0\r\n"
            "\r\n"
            "----- \xE5\x85\xA5\xE5\x8A\x9B\xE6\x96\x87\xE5\xAD\x97 -----\r\n"
            "AB\r\nC");
}

TEST_F(CliTest, UnwritableReportIsNamed) {
  const fs::path report = dir_ / "no-such-folder" / "report.txt";
  const Result r = Run({"--report", report.string(), File("a.txt", "abc").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(report.string()), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(report));
}

// --encoding on each code: the file is decoded as asked, "detected" still says what
// detection answered. The first three are files detection gets wrong.
TEST_F(CliTest, EncodingDecodesWithTheCodeGiven) {
  const struct {
    const char* code;
    std::string bytes;
    const char* encoding;
    const char* detected;
    int characters;
  } rows[] = {
      {"UTF7", "+MEIwRA", "UTF7", "SJIS", 2},                        // no closing "-"
      {"Shift_JIS", "\xB1\xB2\xB3\xB4", "SJIS", "EUC", 4},           // half-width katakana only
      {"unicode", "\xB4\xC5\xAC\xB9", "UNICODE", "EUC", 2},          // Hangul without a mark
      {"EUC-JP", "\xA4\xA2\xA4\xA4", "EUC", "EUC", 2},
      {"JIS", "\x1B$B$\"$$\x1B(B", "JIS", "JIS", 2},
      {"utf-8", "\xE3\x81\x82", "UTF8", "UTF8", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    const fs::path file = File("e.txt", row.bytes);
    const Result r = Run({"--json", "--encoding", row.code, file.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["encoding"], row.encoding);
    EXPECT_EQ(lines[0]["detected"], row.detected);
    EXPECT_EQ(lines[0]["characters"], row.characters);
  }
}

}  // namespace cli_testing
