// countora-cli's roads into a count (streamed, in ranges, through mapped windows), each
// against the whole file's count, and files that shrink while they are read.
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/core/cli_test_support.h"

namespace cli_testing {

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

}  // namespace cli_testing
