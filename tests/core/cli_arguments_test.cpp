// countora-cli's command line: the counting options, usage errors and their messages, the
// help.
#include "tests/core/cli_test_support.h"

namespace cli_testing {

// The counting options are the window's check boxes: on by default except line breaks.
TEST_F(CliTest, OptionsChangeCharactersAndBytes) {
  // The rows fix what the sample must hold: one half-width space and one tab (a character and a
  // byte each), one full-width space (a character, two bytes) and one CR LF. With all three off, 9
  // - 3 = 6 characters and 13 - 4 = 9 bytes; counting the break adds one character but two bytes.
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
    // The options change only the two totals: the line count and the tally of half-width spaces
    // stay the same in every row, even under --no-count-spaces.
    EXPECT_EQ(o["lines"], 2);
    EXPECT_EQ(o["half_width_spaces"], 1);
  }
}

TEST_F(CliTest, UsageErrorsExitTwo) {
  const fs::path file = File("a.txt", "abc");
  // In order: no FILE, an unknown option, a limit that is no number, a limit that takes the path
  // as its value, a report with two FILEs, and a report with an empty path.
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
    // Only the presence of a message is required here, so its wording can change without touching
    // this test.
    EXPECT_FALSE(r.err.empty());
  }
}

// The FILEs are taken apart from the options wherever they stand: between options, after a
// flag, after an option's value in either form, and after "--", where a name of an option is a
// file. Each row gives the files in their order and the exit status.
TEST_F(CliTest, FilesAndOptionsInAnyOrder) {
  // The lengths matter to the --max-chars rows: "a" has 3 characters and exceeds a limit of 2,
  // giving status 1, while "b" has exactly 2 and passes with 0.
  File("a", "abc");
  File("b", "de");
  File("-n.txt", "f");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> files;
    int status;
  } rows[] = {
      {"FileBeforeAndAfterAFlag", {"a", "--json", "b"}, {"a", "b"}, 0},
      {"ValueAfterTheOption", {"--max-chars", "2", "a", "--json", "b"}, {"a", "b"}, 1},
      {"ValueAfterEquals", {"--max-chars=2", "--json", "b"}, {"b"}, 0},
      {"ShortOptionWithItsValue", {"-j2", "--json", "a", "b"}, {"a", "b"}, 0},
      {"ShortOptionThenItsValue", {"--json", "-j", "2", "a"}, {"a"}, 0},
      {"DashNameAfterDoubleDash", {"--json", "--", "-n.txt", "a"}, {"-n.txt", "a"}, 0},
      {"OptionNameAfterDoubleDash", {"--json", "a", "--", "--json"}, {"a"}, 2},
      {"StandardInputAmongFiles", {"a", "-", "--json"}, {"a", "-"}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row is given the same standard input, though only the row with "-" names it as a FILE.
    const Result r = Run(row.args, "xyz");
    EXPECT_EQ(r.status, row.status) << r.err;
    std::vector<std::string> files;
    for (const auto& line : JsonLines(r.out)) {
      // With several files a total line follows theirs, and its "file" is null. Skipping it leaves
      // the names in the order they were counted; a file that could not be read adds none, as in
      // the row that ends with status 2.
      if (!line["file"].is_null()) files.push_back(line["file"]);
    }
    EXPECT_EQ(files, row.files) << r.out;
  }
}

// A name that begins with "-" is taken for an option: the message says so and how to count it.
TEST_F(CliTest, DashNameIsExplainedAndCountedAfterDoubleDash) {
  const fs::path file = File("-n.txt", "abc");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-n.txt"}, std::vector<std::string>{"--json", "-n.txt", "b.txt"}}) {
    SCOPED_TRACE(testing::PrintToString(args));
    // Running from inside the directory lets the bare name reach the program with its leading
    // dash; a full path would begin with the directory instead.
    std::string command = "cd " + Quote(dir_.string()) + " && " + Program();
    for (const std::string& arg : args) command += " " + Quote(arg);
    // popen() in "r" mode reads standard output alone, so the messages on standard error are
    // joined to it.
    command += " 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[512];
      for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
      // pclose() returns a wait status, from which the exit code has to be extracted. If popen()
      // fails, this check is skipped, but the empty output still fails the searches below.
      EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 2);
    }
    EXPECT_NE(out.find("\"-n.txt\" was read as an option"), std::string::npos) << out;
    EXPECT_NE(out.find("\"--\" ends the options"), std::string::npos) << out;
    // With "-n.txt" taken as an option the first case has no FILE left, yet the complaint must be
    // about the dash, not about a missing FILE.
    EXPECT_EQ(out.find("FILE is required"), std::string::npos) << out;
  }
  const Result r = Run({"--json", "--", file.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(JsonLines(r.out).at(0)["characters"], 3);
}

TEST_F(CliTest, HelpExplainsOptionsKeysAndExitCodes) {
  const Result r = Run({"--help"});
  // Asking for help is a success, and the text is looked for on standard output.
  EXPECT_EQ(r.status, 0);
  for (const char* word : {"--json", "--count-newlines", "--no-count-spaces",
                           "--no-count-fullwidth-spaces", "--no-count-tabs", "--max-chars",
                           "--max-bytes", "--max-lines", "--report", "over_limit",
                           "half_width_spaces", "Exit status"}) {
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
}

TEST_F(CliTest, BadPageFormatIsAUsageError) {
  const fs::path file = File("a.txt", "abc");
  // Both sides are tried just past the upper bound (201), and zero just under the lower; the rest
  // are malformed: a missing side, a third number, a sign, a leading space, letters and nothing at
  // all.
  for (const char* page : {"0x0", "201x5", "5x201", "20", "x20", "20x", "20x20x20", "-1x5", " 20x20", "axb", ""}) {
    SCOPED_TRACE(page);
    const Result r = Run({"--details", "--page", page, file.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("each from 1 to 200"), std::string::npos) << r.err;
    // The format is rejected before anything is printed, so a script never receives partial
    // results along with status 2.
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

// A page format is a figure of --details alone: given without it, it is not quietly ignored.
TEST_F(CliTest, PageWithoutDetailsIsAUsageError) {
  const fs::path file = File("a.txt", "abc");
  // Both formats are valid, so the missing --details is the only error, whether the value follows
  // as its own argument or after "=".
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

TEST_F(CliTest, UnknownEncodingIsAUsageError) {
  const fs::path file = File("a.txt", "abc");
  // An empty code is an error too, and does not fall back to detecting the encoding.
  for (const char* code : {"latin1", "", "UTF-16BE"}) {
    SCOPED_TRACE(code);
    const Result r = Run({"--encoding", code, file.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--encoding"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

}  // namespace cli_testing
