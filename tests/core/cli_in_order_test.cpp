// countora-cli with several files counted at once: the output in the order of the files.
#include <fcntl.h>

#include "cli/file_batches.h"
#include "cli/in_order.h"
#include "tests/core/cli_test_support.h"

namespace cli_testing {

// More items than the ring holds, at more jobs than items and fewer: each is taken once, in
// order, and the run ends (a worker that found every item made once left the others waiting).
TEST(RunInOrder, TakesEveryItemInOrderAtAnyJobs) {
  constexpr std::size_t kItems = 600;
  for (const unsigned jobs : {1u, 8u, 300u, 1024u}) {
    for (const std::size_t ahead : {std::size_t{1}, std::size_t{256}}) {
      SCOPED_TRACE(testing::Message() << jobs << " jobs, " << ahead << " ahead");
      std::vector<std::size_t> taken;
      cli::RunInOrder<std::size_t>(
          kItems, jobs, ahead, [](std::size_t i) { return i * i; },
          [&](std::size_t i, std::size_t& square) {
            EXPECT_EQ(square, i * i);
            taken.push_back(i);
          });
      ASSERT_EQ(taken.size(), kItems);
      for (std::size_t i = 0; i < kItems; ++i) ASSERT_EQ(taken[i], i);
    }
  }
}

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

// More files than a batch holds, at more jobs than batches and fewer: every row comes in the
// order of the arguments with its own counts, the total follows and the program ends. A file
// of a megabyte cuts its batch short; the missing files are named in their place, as with one
// job at a time.
TEST_F(CliTest, ManyFilesAtAnyJobsEndWithTheirTotal) {
  constexpr int kFiles = 600;
  std::vector<std::string> names;
  std::vector<int> counted;  // the index of each file with a row
  std::int64_t characters = 0;
  for (int k = 0; k < kFiles; ++k) {
    // The names are short, so that 600 of them fit a Windows command line.
    names.push_back("f" + std::to_string(k) + ".txt");
    if (k % 101 == 50) continue;  // missing
    // k % 97 + 1 letters and a tab on one line: each row's counts say which file it is.
    std::string bytes = std::string(k % 97 + 1, 'a') + "\t\n";
    if (k == 300) bytes = std::string(cli::kBatchBytes, 'a') + bytes;
    File(names.back(), bytes);
    counted.push_back(k);
    characters += static_cast<std::int64_t>(bytes.size()) - 1;
  }
  std::vector<std::string> args = {"--json", "-j", "1"};
  args.insert(args.end(), names.begin(), names.end());
  const Result alone = Run(args, "", /*timeoutSeconds=*/60);
  for (const char* jobs : {"8", "300", "1024"}) {
    SCOPED_TRACE(jobs);
    args[2] = jobs;
    const Result r = Run(args, "", /*timeoutSeconds=*/60);
    ASSERT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, alone.err);
    EXPECT_EQ(r.out, alone.out);
    const auto lines = JsonLines(r.out);
    ASSERT_EQ(lines.size(), counted.size() + 1);
    for (std::size_t row = 0; row < counted.size(); ++row) {
      const int k = counted[row];
      ASSERT_EQ(lines[row]["file"], names[k]) << k;
      ASSERT_EQ(lines[row]["characters"], (k == 300 ? cli::kBatchBytes : 0) + k % 97 + 2) << k;
      ASSERT_EQ(lines[row]["lines"], 2) << k;
    }
    const auto& total = lines.back();
    EXPECT_TRUE(total["file"].is_null());
    EXPECT_EQ(total["characters"], characters);
    EXPECT_EQ(total["lines"], 2 * static_cast<std::int64_t>(counted.size()));
    EXPECT_EQ(total["tabs"], counted.size());
  }
  EXPECT_NE(alone.err.find("\"f50.txt\""), std::string::npos) << alone.err;
}

// 200,000 files, more than a command line of the usual size holds (the shell's own limit is
// raised): the rows come in their order, each as a run on its file alone gives it, in JSON
// and in the table, whose columns line up from the header to the total.
TEST_F(CliTest, TwoHundredThousandFilesPrintEachRowInOrder) {
  if (std::getenv("COUNTORA_CLI_COMMAND") != nullptr) {
    GTEST_SKIP() << "a Windows command line holds no 200,000 names";
  }
  constexpr int kFiles = 200000;
  // In memory where the system has a folder there: making and removing 200,000 files on a disk
  // takes several times as long.
  const fs::path folder = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : dir_) /
                          ("countora_cli_many_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directory(folder);
  struct Remover {
    fs::path path;
    ~Remover() { fs::remove_all(path); }
  } remover{folder};
  auto name = [](int k) {
    std::string digits = std::to_string(k);
    return "f" + std::string(6 - digits.size(), '0') + digits;  // in the shell's sorted order
  };
  for (int k = 0; k < kFiles; ++k) {
    const std::string bytes = std::string(k % 7, ' ') + "\x82\xA0" + std::string(k % 5, '\n');
    const int fd = ::open((folder / name(k)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << k;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())) << k;
    ::close(fd);
  }
  auto runAll = [&](const std::string& options) {
    const std::string command = "cd " + Quote(folder.string()) + " && ulimit -s 262144 && " + Program() + " " +
                                options + " f* > " + Quote((dir_ / "all.txt").string()) + " 2> " +
                                Quote((dir_ / "all-err.txt").string());
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadBytes(dir_ / "all-err.txt");
    return ReadBytes(dir_ / "all.txt");
  };
  const std::vector<int> samples = {0, 1, 4095, 4096, 131071, kFiles - 1};
  auto lines = [](const std::string& text) {
    std::vector<std::string> split;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) split.push_back(line);
    return split;
  };
  // Cells, whatever the widths of the columns.
  auto cells = [](const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> split;
    for (std::string cell; in >> cell;) split.push_back(cell);
    return split;
  };

  const std::vector<std::string> json = lines(runAll("--json"));
  ASSERT_EQ(json.size(), kFiles + 1u);
  for (int k = 0; k < kFiles; k += 997) {
    ASSERT_EQ(nlohmann::ordered_json::parse(json[k])["file"], name(k)) << k;
  }
  const std::vector<std::string> table = lines(runAll(""));
  ASSERT_EQ(table.size(), kFiles + 2u);  // the header, a row a file and the total
  const std::size_t fileColumn = table[0].find("file");
  for (const std::size_t k : {std::size_t{1}, std::size_t{kFiles / 2}, std::size_t{kFiles + 1}}) {
    EXPECT_EQ(table[k].find(k == kFiles + 1 ? "total" : "f"), fileColumn) << table[k];
  }
  for (const int k : samples) {
    SCOPED_TRACE(k);
    const Result alone = Run({"--json", (folder / name(k)).string()});
    const auto row = nlohmann::ordered_json::parse(json[k]);
    auto expected = JsonLines(alone.out).at(0);
    expected["file"] = name(k);
    EXPECT_EQ(row, expected);
    const Result aloneTable = Run({(folder / name(k)).string()});
    std::vector<std::string> expectedCells = cells(lines(aloneTable.out).at(1));
    expectedCells.back() = name(k);
    EXPECT_EQ(cells(table[k + 1]), expectedCells);
  }
}

}  // namespace cli_testing
