// countora-cli with several files counted at once: the output in the order of the files.
#include "tests/core/cli_test_support.h"

namespace cli_testing {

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

}  // namespace cli_testing
