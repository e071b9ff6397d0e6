// Counting a file in ranges: where each range begins and ends, read by read() or through
// mapped windows, and the ranges' counts joined.
#include "cli/ranged_count.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>

#include "cli/read_file.h"

namespace cli {

std::vector<char>& ThreadBlock() {
  thread_local std::vector<char> block(kStreamReadSize);
  return block;
}

namespace {

// Where the count of a range stands: the file offset of the next block, whether the range's
// first byte has been reached, whether the range is done.
struct RangeWalk {
  std::uint64_t at;
  bool started;
  bool done = false;
};

// Range k of n of the file: it starts just after the first LF at or after its nominal start
// (the first range at 0) and ends with the first LF at or after the next range's nominal start,
// or at the end of the file for the last. So every byte is in one range, and a range that holds
// no such LF is empty. This counts the next block of the range, `last` when the file ends with it.
void StepRange(std::string_view block, bool last, std::optional<std::uint64_t> next, RangeWalk& walk,
               core::RangeCounter& counter) {
  const std::size_t got = block.size();
  if (got == 0) {
    walk.done = true;
    return;
  }
  std::size_t begin = 0;
  if (!walk.started) {
    const void* lf = std::memchr(block.data(), '\n', got);
    if (lf == nullptr) {  // no LF yet; none to the end leaves the range empty
      walk.at += got;
      walk.done = last;
      return;
    }
    begin = static_cast<std::size_t>(static_cast<const char*>(lf) - block.data()) + 1;
    walk.started = true;
    if (next && walk.at + begin - 1 >= *next) {  // that LF starts a later range
      walk.done = true;
      return;
    }
  }
  std::size_t end = got;
  bool done = last;
  if (next && walk.at + got > *next) {
    // Past the next range's start: up to and with the first LF from there.
    const auto look = static_cast<std::size_t>(std::max<std::uint64_t>(*next, walk.at + begin) - walk.at);
    const void* lf = std::memchr(block.data() + look, '\n', got - look);
    if (lf != nullptr) {
      end = static_cast<std::size_t>(static_cast<const char*>(lf) - block.data()) + 1;
      done = true;
    }
  }
  counter.Add(block.substr(begin, end - begin), false);
  walk.at += got;
  walk.done = done;
}

// A range read with read(), from a file of its own. `shrank` is set when the file ends before
// `size`, where it ended when the ranges were planned: the ranges then hold no prefix of it.
std::string CountRangeRead(const std::string& utf8Path, std::uint64_t from,
                           std::optional<std::uint64_t> next, std::uint64_t size,
                           core::RangeCounter& counter, std::atomic<bool>& shrank) {
  std::string reason;
  InputFile file = OpenInputFile(utf8Path, reason);
  if (!file) return reason;
  if (from > 0 && !file.SeekTo(from)) return "cannot seek";
  std::vector<char>& block = ThreadBlock();
  RangeWalk walk{from, from == 0};
  std::uint64_t offset = from;
  while (!walk.done) {
    const std::size_t got = file.Read(block.data(), block.size(), reason);
    if (!reason.empty()) return reason;
    offset += got;
    if (got < block.size() && offset < size) {
      shrank = true;
      break;
    }
    StepRange(std::string_view(block.data(), got), got < block.size(), next, walk, counter);
  }
  counter.Add(std::string_view(), true);
  return std::string();
}

#ifndef _WIN32
// A range read through mapped windows of the open file. When the file shrinks under a window,
// the window's count is undone and the range goes on from there with pread(), so the count is
// of the file as read() would have read it.
std::string CountRangeMapped(int fd, std::uint64_t from, std::optional<std::uint64_t> next,
                             core::RangeCounter& counter, const MapWindows& windows) {
  MappedReader reader(fd, from, windows, ThreadBlock());
  RangeWalk walk{from, from == 0};
  while (!walk.done) {
    std::string_view block;
    bool last = false;
    const std::string reason = reader.Next(block, last);
    if (!reason.empty()) return reason;
    const RangeWalk before = walk;
    const core::RangeCounter counted = counter;
    if (!reader.Guard([&] { StepRange(block, last, next, walk, counter); })) {
      walk = before;
      counter = counted;
      reader.ReadFrom(walk.at);
    }
  }
  counter.Add(std::string_view(), true);
  return std::string();
}
#endif

// The file in `ranges` ranges, each on a thread of its own (one range on this thread).
std::string CountInRanges(const core::RangePlan& plan, std::uint64_t size, unsigned ranges,
                          const std::function<std::string(std::uint64_t, std::optional<std::uint64_t>,
                                                          core::RangeCounter&)>& countRange,
                          core::StreamedCount& streamed) {
  std::vector<core::RangeCounter> counters;
  std::vector<std::string> reasons(ranges);
  for (unsigned k = 0; k < ranges; ++k) counters.emplace_back(plan, k == 0);
  auto count = [&](unsigned k) {
    const std::uint64_t from = size * k / ranges;
    std::optional<std::uint64_t> next;
    if (k + 1 < ranges) next = size * (k + 1) / ranges;
    reasons[k] = countRange(from, next, counters[k]);
  };
  if (ranges == 1) {
    count(0);
  } else {
    std::vector<std::thread> threads;
    for (unsigned k = 0; k < ranges; ++k) threads.emplace_back(count, k);
    for (std::thread& thread : threads) thread.join();
  }
  for (const std::string& reason : reasons) {
    if (!reason.empty()) return reason;
  }
  for (unsigned k = 1; k < ranges; ++k) counters[0].Join(counters[k]);
  streamed = counters[0].Finish(plan);
  return std::string();
}

}  // namespace

unsigned RangesFor(std::uint64_t size, unsigned jobs) {
  return static_cast<unsigned>(std::min<std::uint64_t>(jobs, std::max<std::uint64_t>(1, size / kRangeBytes)));
}

std::string CountRangesByRead(const std::string& utf8Path, const core::RangePlan& plan,
                              std::uint64_t size, unsigned ranges, core::StreamedCount& streamed,
                              bool& shrank) {
  std::atomic<bool> early{false};
  const std::string reason = CountInRanges(
      plan, size, ranges,
      [&](std::uint64_t from, std::optional<std::uint64_t> next, core::RangeCounter& range) {
        return CountRangeRead(utf8Path, from, next, size, range, early);
      },
      streamed);
  shrank = early;
  return reason;
}

#ifndef _WIN32
std::string CountMapped(int fd, const core::RangePlan& plan, std::uint64_t size,
                        const MapWindows& windows, core::StreamedCount& streamed) {
  return CountInRanges(
      plan, size, 1,
      [&](std::uint64_t from, std::optional<std::uint64_t> next, core::RangeCounter& range) {
        return CountRangeMapped(fd, from, next, range, windows);
      },
      streamed);
}
#endif

}  // namespace cli
