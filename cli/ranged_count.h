// A regular file counted in ranges that split at LF bytes, where the byte-counted encodings
// start afresh: each range by read() from a file of its own, or one range through mapped
// windows. The readers of cli/count_reader.h use these.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/mapped_file.h"
#include "core/stream_count.h"

namespace cli {

// The smallest file counted in ranges, and the least each range takes.
inline constexpr std::uint64_t kSplitBytes = std::uint64_t{16} << 20;
inline constexpr std::uint64_t kRangeBytes = std::uint64_t{4} << 20;
// The smallest file read through mapped windows: below it, mapping and unmapping cost more
// than the copy they save.
inline constexpr std::uint64_t kMapFromBytes = std::uint64_t{1} << 20;

// The read buffer of this thread, kStreamReadSize bytes: one for all its files.
[[nodiscard]] std::vector<char>& ThreadBlock();

// How many ranges a file of `size` bytes takes on up to `jobs` threads.
[[nodiscard]] unsigned RangesFor(std::uint64_t size, unsigned jobs);

// The file at a UTF-8 path, `size` bytes when planned, in `ranges` ranges by read(), each on a
// thread of its own (one range on this thread). `shrank` is set when a range met the end of the
// file before `size`: the ranges then hold no prefix of the file, and the count is to be
// thrown away. The reason when the file cannot be read.
[[nodiscard]] std::string CountRangesByRead(const std::string& utf8Path, const core::RangePlan& plan,
                                            std::uint64_t size, unsigned ranges,
                                            core::StreamedCount& streamed, bool& shrank);

#ifndef _WIN32
// The open regular file `fd` of `size` bytes in one range through mapped windows. A file that
// shrinks under a window is counted to its new end, as read() would have read it.
[[nodiscard]] std::string CountMapped(int fd, const core::RangePlan& plan, std::uint64_t size,
                                      const MapWindows& windows, core::StreamedCount& streamed);
#endif

}  // namespace cli
