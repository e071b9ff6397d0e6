// countora-cli: the reader with tiny chunks, and the built program run as a user runs it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/file_count.h"
#include "cli/long_path.h"
#include "cli/read_file.h"
#include "core/encoding.h"

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// `head`, then `unit` again and again, each ending in CR, CR LF or LF in turn, to `size` bytes
// or a little past them.
std::string FilledTo(std::size_t size, std::string head, const std::string& unit) {
  for (int k = 0; head.size() < size; ++k) head += unit + (k % 3 == 0 ? "\r" : k % 3 == 1 ? "\r\n" : "\n");
  return head;
}

// Files of `size` bytes or a little more for the large-file readers: Shift_JIS prose with a NUL,
// UTF-8 prose behind 2,000 ASCII bytes, and the same spoilt by a byte near its end.
std::vector<std::pair<std::string, std::string>> LargeProseFiles(std::size_t size) {
  const std::string prose = ReadBytes(fs::path(COUNTORA_TEST_DATA_DIR) / "detect/SJIS/prose-long.txt");
  const std::string utf8 = ReadBytes(fs::path(COUNTORA_TEST_DATA_DIR) / "detect/UTF8/prose-long.txt");
  std::string late = FilledTo(size, std::string(2000, 'a'), utf8);
  std::string spoilt = late;
  spoilt[spoilt.size() - 10] = '\xFF';
  return {{"sjis.txt", FilledTo(size, "", prose + '\0')}, {"utf8-late.txt", std::move(late)}, {"utf8-spoilt.txt", std::move(spoilt)}};
}

// A fresh folder per test, removed afterwards. The process id is part of its name, so two
// runs of the suite at the same time (two build trees on one machine) never share a folder.
class CliTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testing::TempDir()) /
           ("countora_cli_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    WriteBytes(path, bytes);
    return path;
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  // Runs the program in the test's folder with the arguments (each quoted for the shell) and
  // standard input. A run that outlasts `timeoutSeconds` (when given) is stopped and exits 124.
  Result Run(const std::vector<std::string>& args, const std::string& input = "",
             int timeoutSeconds = 0) {
    const fs::path in = File("stdin.bin", input);
    std::string command = "cd " + Quote(dir_.string()) + " && ";
    if (timeoutSeconds > 0) command += "timeout " + std::to_string(timeoutSeconds) + " ";
    command += Program();
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " < " + Quote(in.string()) + " > " + Quote((dir_ / "out.txt").string()) + " 2> " +
               Quote((dir_ / "err.txt").string());
    const int raw = std::system(command.c_str());
    Result result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadBytes(dir_ / "out.txt");
    result.err = ReadBytes(dir_ / "err.txt");
    if (std::getenv("COUNTORA_CLI_COMMAND") != nullptr) {
      // Windows' console programs end their lines with CR LF; the expectations use LF.
      result.out = WithoutCarriageReturns(result.out);
      result.err = WithoutCarriageReturns(result.err);
    }
    return result;
  }

  // The program as a shell command: the native build's, or what COUNTORA_CLI_COMMAND names
  // (scripts/release-test.sh runs these tests against the Windows countora-cli.exe under Wine).
  static std::string Program() {
    const char* other = std::getenv("COUNTORA_CLI_COMMAND");
    return other != nullptr && *other != '\0' ? std::string(other) : Quote(COUNTORA_CLI_PATH);
  }

  static std::string WithoutCarriageReturns(const std::string& text) {
    std::string plain;
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (!(text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n')) plain += text[k];
    }
    return plain;
  }

  static std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }

  static std::vector<nlohmann::ordered_json> JsonLines(const std::string& out) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  fs::path dir_;
};

// Shift_JIS "日本語 a<TAB>b", LF, full-width space, "x": 2 lines, 1 space, 1 full-width, 1 tab.
const std::string kSjisSample = "\x93\xFA\x96\x7B\x8C\xEA a\tb\n\x81\x40x";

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

// The counting options are the window's check boxes: on by default except line breaks.
TEST_F(CliTest, OptionsChangeCharactersAndBytes) {
  const fs::path file = File("a.txt", kSjisSample);
  const struct {
    std::vector<std::string> options;
    int characters;
    int bytes;
  } rows[] = {
      {{}, 9, 13},
      {{"--count-newlines"}, 10, 15},
      {{"--no-count-spaces"}, 8, 12},
      {{"--no-count-fullwidth-spaces"}, 8, 11},
      {{"--no-count-tabs"}, 8, 12},
      {{"--no-count-spaces", "--no-count-fullwidth-spaces", "--no-count-tabs"}, 6, 9},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args = row.options;
    args.push_back("--json");
    args.push_back(file.string());
    SCOPED_TRACE(testing::PrintToString(row.options));
    const Result r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto o = JsonLines(r.out).at(0);
    EXPECT_EQ(o["characters"], row.characters);
    EXPECT_EQ(o["bytes"], row.bytes);
    EXPECT_EQ(o["lines"], 2);
    EXPECT_EQ(o["half_width_spaces"], 1);
  }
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

TEST_F(CliTest, UsageErrorsExitTwo) {
  const fs::path file = File("a.txt", "abc");
  const std::vector<std::vector<std::string>> rows = {
      {},
      {"--no-such-option", file.string()},
      {"--max-chars", "ten", file.string()},
      {"--max-bytes", file.string()},
      {"--report", (dir_ / "r.txt").string(), file.string(), file.string()},
      {"--report", "", file.string()},
  };
  for (const auto& args : rows) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_FALSE(r.err.empty());
  }
}

// Counted in blocks as it is read, from a file or standard input, each sample gives the counts
// of its whole bytes; the large one crosses every block size of the reader and the decoder.
TEST_F(CliTest, CountsInBlocksAsTheWholeFile) {
  std::vector<std::pair<std::string, std::string>> samples;
  for (const auto& entry : fs::recursive_directory_iterator(COUNTORA_TEST_DATA_DIR)) {
    if (entry.is_regular_file()) samples.emplace_back(entry.path().string(), ReadBytes(entry.path()));
  }
  std::string large;
  const std::string prose = ReadBytes(fs::path(COUNTORA_TEST_DATA_DIR) / "detect/SJIS/prose-long.txt");
  for (int k = 0; large.size() < 700000; ++k) large += prose + (k % 3 == 0 ? "\r" : "\r\n") + '\0';
  samples.emplace_back(File("large.txt", large).string(), large);
  core::CountOptions options;
  options.lineBreaks = true;
  for (const auto& [path, bytes] : samples) {
    SCOPED_TRACE(path);
    const cli::FileCount whole = cli::CountFileBytes(bytes, options, false);
    for (const bool fromStdin : {false, true}) {
      const Result r = fromStdin ? Run({"--json", "--count-newlines", "-"}, bytes)
                                 : Run({"--json", "--count-newlines", path});
      ASSERT_EQ(r.status, 0) << r.err;
      const auto o = JsonLines(r.out).at(0);
      EXPECT_EQ(o["encoding"], std::string(core::EncodingCode(whole.used)));
      EXPECT_EQ(o["detected"], whole.detected);
      EXPECT_EQ(o["characters"], whole.stats.characters);
      EXPECT_EQ(o["bytes"], whole.stats.bytes);
      EXPECT_EQ(o["lines"], whole.stats.lines);
      EXPECT_EQ(o["half_width_spaces"], whole.stats.halfWidthSpaces);
      EXPECT_EQ(o["full_width_spaces"], whole.stats.fullWidthSpaces);
      EXPECT_EQ(o["tabs"], whole.stats.tabs);
    }
  }
}

// The reader hands over every byte, in blocks of the size asked for, from a file or a folder's
// refusal.
TEST_F(CliTest, BlockReaderHandsOverEveryByte) {
  const std::string bytes(1000, '\x82');
  const fs::path path = File("blocks.bin", bytes);
  for (std::size_t block : {1, 7, 999, 1000, 1001}) {
    std::string read;
    std::size_t largest = 0;
    const std::string reason = cli::ReadInBlocks(path.string(), [&](std::string_view piece) {
      read += piece;
      largest = std::max(largest, piece.size());
    }, block);
    EXPECT_TRUE(reason.empty()) << reason;
    EXPECT_EQ(read, bytes);
    EXPECT_LE(largest, block);
  }
  EXPECT_EQ(cli::ReadInBlocks(dir_.string(), [](std::string_view) {}), "it is a folder");
  EXPECT_FALSE(cli::ReadInBlocks((dir_ / "missing").string(), [](std::string_view) {}).empty());
}

// A name that begins with "-" is taken for an option: the message says so and how to count it.
TEST_F(CliTest, DashNameIsExplainedAndCountedAfterDoubleDash) {
  const fs::path file = File("-n.txt", "abc");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-n.txt"}, std::vector<std::string>{"--json", "-n.txt", "b.txt"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    std::string command = "cd " + Quote(dir_.string()) + " && " + Program();
    for (const std::string& arg : args) command += " " + Quote(arg);
    command += " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[512];
      for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
      EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 2);
    }
    EXPECT_NE(out.find("\"-n.txt\" was read as an option"), std::string::npos) << out;
    EXPECT_NE(out.find("\"--\" ends the options"), std::string::npos) << out;
    EXPECT_EQ(out.find("FILE is required"), std::string::npos) << out;
  }
  const Result r = Run({"--json", "--", file.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(JsonLines(r.out).at(0)["characters"], 3);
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

TEST_F(CliTest, HelpExplainsOptionsKeysAndExitCodes) {
  const Result r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--json", "--count-newlines", "--no-count-spaces",
                           "--no-count-fullwidth-spaces", "--no-count-tabs", "--max-chars",
                           "--max-bytes", "--max-lines", "--report", "over_limit",
                           "half_width_spaces", "Exit status"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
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

// The reader with chunks of a few bytes, at sizes around the chunk.
TEST_F(CliTest, ReaderCrossesChunkBoundaries) {
  const unsigned seed = 7;
  std::mt19937 random(seed);
  for (std::size_t chunk : {1, 3, 64}) {
    for (std::size_t size : {std::size_t{0}, chunk - 1, chunk, chunk + 1, 5 * chunk + 2}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " chunk " << chunk << " size " << size);
      std::string bytes(size, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      const fs::path path = File("chunks.bin", bytes);
      const cli::ReadResult read = cli::ReadWholeFile(path.string(), chunk);
      ASSERT_TRUE(read.ok) << read.reason;
      EXPECT_EQ(read.bytes, bytes);
    }
  }
}

TEST_F(CliTest, ReaderRefusesFolderAndMissingFile) {
  const cli::ReadResult folder = cli::ReadWholeFile(dir_.string());
  EXPECT_FALSE(folder.ok);
  EXPECT_EQ(folder.reason, "it is a folder");
  const cli::ReadResult missing = cli::ReadWholeFile((dir_ / "gone").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.reason.empty());
}

}  // namespace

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
                      "graphemes", "page_format", "manuscript_pages", "manuscript_rows",
                      "line_breaks", "not_in_cp932"}));
  const auto& m = lines[0];
  // a U+301C b U+301C CR LF U+2212 U+3042 U+20BB7 CR LF: the LF breaks became CR LF.
  EXPECT_EQ(m["utf8_bytes"], 1 + 3 + 1 + 3 + 2 + 3 + 3 + 4 + 2);
  EXPECT_EQ(m["utf16_bytes"], 2 * 12);
  EXPECT_EQ(m["full_width"], 6);
  EXPECT_EQ(m["half_width"], 2);
  EXPECT_EQ(m["characters_without_ruby"], 8);  // no ruby: the characters, line breaks left out
  EXPECT_EQ(m["graphemes"], 7);  // as characters, but U+20BB7 is one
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
  } rows[] = {
      {{}, 4},
      {{"--count-newlines"}, 5},
      {{"--no-count-spaces", "--no-count-tabs"}, 2},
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
  }
  EXPECT_NE(Run({"--details", file.string()}).out.find("  graphemes         4\n"), std::string::npos);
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

TEST_F(CliTest, BadPageFormatIsAUsageError) {
  const fs::path file = File("a.txt", "abc");
  for (const char* page : {"0x0", "201x5", "5x201", "20", "x20", "20x", "20x20x20", "-1x5", " 20x20", "axb", ""}) {
    SCOPED_TRACE(page);
    const Result r = Run({"--details", "--page", page, file.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("each from 1 to 200"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

// A page format is a figure of --details alone: given without it, it is not quietly ignored.
TEST_F(CliTest, PageWithoutDetailsIsAUsageError) {
  const fs::path file = File("a.txt", "abc");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--page", "20x20", file.string()},
        std::vector<std::string>{"--json", "--page=42x34", file.string()}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--page needs --details"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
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

TEST_F(CliTest, UnknownEncodingIsAUsageError) {
  const fs::path file = File("a.txt", "abc");
  for (const char* code : {"latin1", "", "UTF-16BE"}) {
    SCOPED_TRACE(code);
    const Result r = Run({"--encoding", code, file.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--encoding"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

namespace {

// With several files counted at once, the output is that of one at a time: the rows in the
// order of the arguments, the unreadable ones named in their place, the same exit status.
TEST_F(CliTest, FilesCountedAtOnceKeepTheirOrder) {
  std::vector<std::string> args = {"--json"};
  for (int k = 0; k < 40; ++k) {
    if (k % 13 == 5) {
      args.push_back((dir_ / ("missing" + std::to_string(k))).string());
      continue;
    }
    args.push_back(File("f" + std::to_string(k) + ".txt", std::string(k * 37, 'a') + kSjisSample).string());
  }
  std::vector<std::string> one = args;
  one.insert(one.begin(), {"-j", "1"});
  std::vector<std::string> many = args;
  many.insert(many.begin(), {"-j", "8"});
  const Result alone = Run(one);
  for (int round = 0; round < 3; ++round) {
    const Result together = Run(many);
    EXPECT_EQ(together.status, 2);
    EXPECT_EQ(together.status, alone.status);
    EXPECT_EQ(together.out, alone.out);
    EXPECT_EQ(together.err, alone.err);
  }
  EXPECT_EQ(JsonLines(alone.out).size(), 38u);  // 37 readable files and the total
}

// More files than the in-order ring holds, at more jobs than files and fewer: every row comes
// in the order of the arguments with its own counts, the total follows and the program ends.
TEST_F(CliTest, ManyFilesAtAnyJobsEndWithTheirTotal) {
  constexpr int kFiles = 600;
  std::vector<std::string> names;
  std::int64_t characters = 0;
  for (int k = 0; k < kFiles; ++k) {
    // k % 97 + 1 letters and a tab on one line: each row's counts say which file it is. The
    // names are short, so that 600 of them fit a Windows command line.
    names.push_back("f" + std::to_string(k) + ".txt");
    File(names.back(), std::string(k % 97 + 1, 'a') + "\t\n");
    characters += k % 97 + 2;
  }
  for (const char* jobs : {"8", "300", "1024"}) {
    SCOPED_TRACE(jobs);
    std::vector<std::string> args = {"--json", "-j", jobs};
    args.insert(args.end(), names.begin(), names.end());
    const Result r = Run(args, "", /*timeoutSeconds=*/60);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), kFiles + 1u);
    for (int k = 0; k < kFiles; ++k) {
      ASSERT_EQ(lines[k]["file"], names[k]) << k;
      ASSERT_EQ(lines[k]["characters"], k % 97 + 2) << k;
      ASSERT_EQ(lines[k]["lines"], 2) << k;
    }
    EXPECT_TRUE(lines[kFiles]["file"].is_null());
    EXPECT_EQ(lines[kFiles]["characters"], characters);
    EXPECT_EQ(lines[kFiles]["lines"], 2 * kFiles);
    EXPECT_EQ(lines[kFiles]["tabs"], kFiles);
  }
}

// A large file counted in ranges on several threads gives the count of reading it in one go:
// Shift_JIS with every kind of break, UTF-8 found after an ASCII head, UTF-8 spoilt in the last
// range, and no LF at all (the ranges after the first are empty).
TEST_F(CliTest, LargeFileInRangesCountsAsInOneGo) {
  const std::string prose = ReadBytes(fs::path(COUNTORA_TEST_DATA_DIR) / "detect/SJIS/prose-long.txt");
  const std::size_t size = cli::kSplitBytes + 4096;
  std::string noBreak(size, 'a');
  noBreak.replace(3000, prose.size(), prose);
  std::vector<std::pair<std::string, std::string>> files = LargeProseFiles(size);
  files.emplace_back("no-lf.txt", noBreak);
  core::CountOptions options;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const fs::path path = File(name, bytes);
    cli::FileCount alone;
    ASSERT_EQ(cli::CountFileInBlocks(path.string(), options, core::Encoding::None, alone, 1), "");
    for (unsigned jobs : {2u, 3u, 7u}) {
      cli::FileCount ranged;
      ASSERT_EQ(cli::CountFileInBlocks(path.string(), options, core::Encoding::None, ranged, jobs), "");
      EXPECT_EQ(ranged.detected, alone.detected);
      EXPECT_EQ(ranged.used, alone.used) << jobs;
      EXPECT_EQ(ranged.stats, alone.stats) << jobs;
    }
  }
}

// Another process cuts the file while it is counted in ranges (it waits until the ranges have
// read a few blocks). What is counted is a prefix of the file, as a single read gives: a count
// of bytes from before the cut in some ranges and none in others fits no prefix. The lines are
// ASCII with more spaces the later they come, so the counts tell a prefix from any other part.
TEST_F(CliTest, FileCutWhileCountedInRangesCountsAPrefix) {
  std::string bytes;
  for (std::size_t k = 0; bytes.size() < 2 * cli::kSplitBytes; ++k) {
    bytes += std::string(k / 4096, ' ') + std::string(40 + k % 17, 'a') + "\n";
  }
  const std::size_t cutTo = cli::kSplitBytes * 5 / 8;  // inside the second of four ranges
  core::CountOptions options;
  bool cutDuringCount = false;
  for (int round = 0; round < 10 && !cutDuringCount; ++round) {
    SCOPED_TRACE(round);
    const fs::path path = File("cut.txt", bytes);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t cutter = ::fork();
    ASSERT_GE(cutter, 0);
    if (cutter == 0) {
      // Cuts the file after 64 reads of it have been seen.
      const int watch = ::inotify_init();
      if (watch < 0 || ::inotify_add_watch(watch, path.c_str(), IN_ACCESS) < 0) ::_exit(1);
      if (::write(ready[1], "r", 1) != 1) ::_exit(1);
      alignas(inotify_event) char events[4096];
      for (int seen = 0; seen < 64;) {
        const ssize_t got = ::read(watch, events, sizeof events);
        if (got <= 0) ::_exit(1);
        for (ssize_t at = 0; at < got; ++seen) {
          at += static_cast<ssize_t>(sizeof(inotify_event) + reinterpret_cast<inotify_event*>(events + at)->len);
        }
      }
      ::_exit(::truncate(path.c_str(), static_cast<off_t>(cutTo)) == 0 ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    cli::FileCount count;
    const std::string reason = cli::CountFileInBlocks(path.string(), options, core::Encoding::None, count, 4);
    ::kill(cutter, SIGKILL);  // when the count ended before the cutter saw its reads
    ::waitpid(cutter, nullptr, 0);
    ASSERT_EQ(reason, "");
    // Line breaks are not counted as characters: a prefix of L bytes has L - (lines - 1).
    const std::size_t length = static_cast<std::size_t>(count.stats.characters + count.stats.lines - 1);
    ASSERT_LE(length, bytes.size());
    EXPECT_EQ(count.stats, cli::CountFileBytes(bytes.substr(0, length), options, false).stats) << length;
    cutDuringCount = length < bytes.size();
  }
  EXPECT_TRUE(cutDuringCount) << "no round cut the file before its count ended";
}

// A file of a megabyte or more is read through mapped windows: in windows of a page, of 64 KB
// and of the default size, it counts as its bytes do when decoded whole, and so does a UTF-16
// file, which is read as before.
TEST_F(CliTest, MappedFileCountsAsItsBytes) {
  const std::size_t size = cli::kMapFromBytes + 70000;
  std::string utf16 = "\xFF\xFE";
  while (utf16.size() < size) utf16 += std::string("\x42\x30\x0D\x00\x0A\x00 \x00", 8);
  std::vector<std::pair<std::string, std::string>> files = LargeProseFiles(size);
  files.emplace_back("utf16.txt", utf16);
  core::CountOptions options;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const fs::path path = File(name, bytes);
    const cli::FileCount whole = cli::CountFileBytes(bytes, options, false);
    for (const std::size_t window : {std::size_t{4096}, std::size_t{65536}, cli::kMapWindowBytes}) {
      cli::MapWindows windows;
      windows.bytes = window;
      cli::FileCount mapped;
      ASSERT_EQ(cli::CountFileInBlocks(path.string(), options, core::Encoding::None, mapped, 1, windows), "");
      EXPECT_EQ(mapped.detected, whole.detected) << window;
      EXPECT_EQ(mapped.used, whole.used) << window;
      EXPECT_EQ(mapped.stats, whole.stats) << window;
    }
  }
}

// A file that shrinks while its windows are read is counted as far as it reaches then, as read()
// would count it: the window it shrinks under is read again with pread(), whether the cut
// raises SIGBUS or only leaves zeros in the window's last page, and nothing past the new end is
// counted.
TEST_F(CliTest, FileShrinkingUnderItsWindowsCountsToItsNewEnd) {
  const std::string prose = ReadBytes(fs::path(COUNTORA_TEST_DATA_DIR) / "detect/SJIS/prose-long.txt");
  std::string bytes;
  for (int k = 0; bytes.size() < cli::kMapFromBytes + 100000; ++k) bytes += prose + "\r\n";
  constexpr std::size_t kWindow = 65536;
  const struct {
    const char* name;
    int atMapping;        // the mapping after which the file is cut, from 1
    std::size_t cutTo;    // its new size
    std::size_t counted;  // how many of its first bytes are counted
  } rows[] = {
      {"InsideTheWindow", 3, 150000, 150000},
      {"InTheWindowsLastPage", 3, 3 * kWindow - 100, 3 * kWindow - 100},
      {"BeforeTheWindow", 3, 100000, 2 * kWindow},
      {"InTheLastWindow", static_cast<int>(bytes.size() / kWindow) + 1, bytes.size() - 1000, bytes.size() - 1000},
      {"ToNothing", 1, 0, 0},
  };
  core::CountOptions options;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path path = File("shrinks.txt", bytes);
    int mappings = 0;
    cli::MapWindows windows;
    windows.bytes = kWindow;
    windows.afterMap = [&] {
      if (++mappings == row.atMapping) fs::resize_file(path, row.cutTo);
    };
    cli::FileCount count;
    ASSERT_EQ(cli::CountFileInBlocks(path.string(), options, core::Encoding::None, count, 1, windows), "");
    EXPECT_GE(mappings, row.atMapping);
    EXPECT_EQ(count.stats, cli::CountFileBytes(bytes.substr(0, row.counted), options, false).stats);
  }
}

}  // namespace

// The form in which Windows' countora-cli opens a long path (checked on Windows itself by the
// release tests).
TEST(ExtendedLengthPath, PrefixesOnlyLongDriveAndUncPaths) {
  const std::u16string tail(300, u'a');
  struct Row {
    const char* name;
    std::u16string path;
    std::u16string expected;
  };
  const std::u16string justShort(cli::kLongPathFrom - 4, u'a');  // "C:\" + this is one short
  for (const Row& row : std::vector<Row>{
           {"ShortDrivePathUnchanged", u"C:\\" + justShort, u"C:\\" + justShort},
           {"LongDrivePath", u"C:\\" + tail, u"\\\\?\\C:\\" + tail},
           {"LowerCaseDrive", u"z:\\" + tail, u"\\\\?\\z:\\" + tail},
           {"AtTheLimit", u"D:\\" + justShort + u"b", u"\\\\?\\D:\\" + justShort + u"b"},
           {"LongUncPath", u"\\\\server\\share\\" + tail, u"\\\\?\\UNC\\server\\share\\" + tail},
           {"AlreadyExtended", u"\\\\?\\C:\\" + tail, u"\\\\?\\C:\\" + tail},
           {"DevicePath", u"\\\\.\\C:\\" + tail, u"\\\\.\\C:\\" + tail},
           {"RelativeLeftAlone", tail, tail},
       }) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(cli::ExtendedLengthPath(row.path), row.expected);
  }
}
