// Counting one opened file with the core, exactly as the window's recount does.
#include "cli/file_count.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "cli/read_file.h"
#include "core/limit.h"
#include "core/stream_count.h"
#include "core/text_open.h"

namespace cli {
namespace {

std::u16string Digits(std::int64_t value) {
  const std::string narrow = std::to_string(value);
  return std::u16string(narrow.begin(), narrow.end());
}

}  // namespace

FileCount CountFileBytes(std::string bytes, const core::CountOptions& options, bool keepText) {
  core::OpenedText opened = core::DecodeOpenedBuffer(std::move(bytes));
  FileCount count;
  count.detected = std::move(opened.detected);
  count.used = opened.used;
  count.stats = core::ApplyCountOptions(opened.stats, options);
  if (keepText) count.text = std::move(opened.text);
  return count;
}

namespace {

// The read buffer of the thread: one per thread for all its files.
std::vector<char>& Block() {
  thread_local std::vector<char> block(kStreamReadSize);
  return block;
}

// Range k of n of the file: it starts just after the first LF at or after its nominal start
// (the first range at 0) and ends with the first LF at or after the next range's nominal start,
// or at the end of the file for the last. So every byte is in one range, and a range that holds
// no such LF is empty.
std::string CountRange(const std::string& utf8Path, std::uint64_t from,
                       std::optional<std::uint64_t> next, core::RangeCounter& counter) {
  std::string reason;
  InputFile file = OpenInputFile(utf8Path, reason);
  if (!file) return reason;
  if (from > 0 && !file.SeekTo(from)) return "cannot seek";
  std::vector<char>& block = Block();
  std::uint64_t at = from;  // the file's offset of block[0]
  bool started = from == 0;
  for (;;) {
    const std::size_t got = file.Read(block.data(), block.size(), reason);
    if (!reason.empty()) return reason;
    std::size_t begin = 0;
    if (!started) {
      const void* lf = std::memchr(block.data(), '\n', got);
      if (lf == nullptr) {
        if (got < block.size()) break;  // no LF to the end: the range is empty
        at += got;
        continue;
      }
      begin = static_cast<std::size_t>(static_cast<const char*>(lf) - block.data()) + 1;
      started = true;
      if (next && at + begin - 1 >= *next) break;  // that LF starts a later range
    }
    std::size_t end = got;
    bool done = got < block.size();
    if (next && at + got > *next) {
      // Past the next range's start: up to and with the first LF from there.
      const std::size_t look = static_cast<std::size_t>(std::max<std::uint64_t>(*next, at + begin) - at);
      const void* lf = std::memchr(block.data() + look, '\n', got - look);
      if (lf != nullptr) {
        end = static_cast<std::size_t>(static_cast<const char*>(lf) - block.data()) + 1;
        done = true;
      }
    }
    counter.Add(std::string_view(block.data() + begin, end - begin), false);
    if (done) break;
    at += got;
  }
  counter.Add(std::string_view(), true);
  return std::string();
}

std::string CountInRanges(const std::string& utf8Path, const core::RangePlan& plan,
                          std::uint64_t size, unsigned jobs, core::StreamedCount& streamed) {
  const auto ranges = static_cast<unsigned>(
      std::min<std::uint64_t>(jobs, std::max<std::uint64_t>(1, size / kRangeBytes)));
  std::vector<core::RangeCounter> counters;
  std::vector<std::string> reasons(ranges);
  for (unsigned k = 0; k < ranges; ++k) counters.emplace_back(plan, k == 0);
  std::vector<std::thread> threads;
  for (unsigned k = 0; k < ranges; ++k) {
    const std::uint64_t from = size * k / ranges;
    std::optional<std::uint64_t> next;
    if (k + 1 < ranges) next = size * (k + 1) / ranges;
    threads.emplace_back([&, k, from, next] {
      reasons[k] = CountRange(utf8Path, from, next, counters[k]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& reason : reasons) {
    if (!reason.empty()) return reason;
  }
  for (unsigned k = 1; k < ranges; ++k) counters[0].Join(counters[k]);
  streamed = counters[0].Finish(plan);
  return std::string();
}

}  // namespace

std::string CountFileInBlocks(const std::string& utf8Path, const core::CountOptions& options,
                              core::Encoding encoding, FileCount& count, unsigned jobs) {
  core::StreamCounter counter(encoding);
  core::StreamedCount streamed;
  if (utf8Path == "-") {
    const std::string reason =
        ReadInBlocks(utf8Path, [&counter](std::string_view block) { counter.Add(block); });
    if (!reason.empty()) return reason;
    streamed = counter.Finish();
  } else {
    std::string reason;
    InputFile file = OpenInputFile(utf8Path, reason);
    if (!file) return reason;
    std::vector<char>& block = Block();
    // The first block serves detection, the choice of ranges and the count alike.
    std::size_t got = file.Read(block.data(), block.size(), reason);
    if (!reason.empty()) return reason;
    const std::optional<std::uint64_t> size = file.RegularSize();
    std::optional<core::RangePlan> plan;
    if (jobs > 1 && size && *size >= kSplitBytes && got >= core::kDetectionBytes) {
      plan = core::PlanRanges(std::string_view(block.data(), got), encoding);
    }
    if (plan) {
      file = InputFile();
      reason = CountInRanges(utf8Path, *plan, *size, jobs, streamed);
      if (!reason.empty()) return reason;
    } else {
      for (;;) {
        if (got > 0) counter.Add(std::string_view(block.data(), got));
        if (got < block.size()) break;
        got = file.Read(block.data(), block.size(), reason);
        if (!reason.empty()) return reason;
      }
      streamed = counter.Finish();
    }
  }
  count.detected = std::move(streamed.detected);
  count.used = streamed.used;
  count.stats = core::ApplyCountOptions(streamed.stats, options);
  return std::string();
}

std::vector<std::string> CountsOverLimit(const core::TextStats& stats, const Limits& limits) {
  const struct {
    const char* name;
    std::int64_t value;
    const std::u16string& limit;
  } counts[] = {
      {"characters", stats.characters, limits.characters},
      {"bytes", stats.bytes, limits.bytes},
      {"lines", stats.lines, limits.lines},
  };
  std::vector<std::string> over;
  for (const auto& c : counts) {
    if (core::CheckLimit(Digits(c.value), c.limit) == core::LimitVerdict::Over) over.push_back(c.name);
  }
  return over;
}

core::ReportFields BoxTexts(const core::TextStats& stats) {
  return {Digits(stats.characters),      Digits(stats.bytes),           Digits(stats.lines),
          Digits(stats.halfWidthSpaces), Digits(stats.fullWidthSpaces), Digits(stats.tabs)};
}

}  // namespace cli
