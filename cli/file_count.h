// One file's bytes counted as the window counts them after opening it, and the limit test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/mapped_file.h"
#include "core/count_report.h"
#include "core/encoding.h"
#include "core/text_stats.h"

namespace cli {

struct FileCount {
  std::string detected;                  // what detection answered
  core::Encoding used = core::Encoding::None;
  core::TextStats stats;                 // with the counting options applied
  std::u16string text;                   // the opened text, kept only when asked for
};

// Decodes as the opener does (detection, the UTF-8 rule, NUL and line-break clean-up) and
// counts. The bytes are freed once decoded, and the text once counted unless keepText.
[[nodiscard]] FileCount CountFileBytes(std::string bytes, const core::CountOptions& options,
                                       bool keepText);

// Reads the file at a UTF-8 path ("-": standard input) in blocks and counts it as it goes,
// as CountFileBytes would count its bytes, in memory of a few blocks: a file of any size, or
// an input that never ends, runs at a steady size. `encoding` None opens it as the opener
// does, any other decodes it with that encoding. Returns the reason when it cannot be read.
// With jobs above 1, a regular file of at least kSplitBytes in an encoding counted from its
// bytes is counted in ranges on that many threads, each reading its own range. On POSIX
// systems a regular file of at least kMapFromBytes in such an encoding that is counted in one
// range is read through mapped windows (cli/mapped_file.h) instead of read(), unless `windows`
// turns that off.
[[nodiscard]] std::string CountFileInBlocks(const std::string& utf8Path,
                                            const core::CountOptions& options,
                                            core::Encoding encoding, FileCount& count,
                                            unsigned jobs = 1, const MapWindows& windows = {});

// The smallest file counted in ranges, and the least each range takes.
inline constexpr std::uint64_t kSplitBytes = std::uint64_t{16} << 20;
inline constexpr std::uint64_t kRangeBytes = std::uint64_t{4} << 20;
// The smallest file read through mapped windows: below it, mapping and unmapping cost more
// than the copy they save.
inline constexpr std::uint64_t kMapFromBytes = std::uint64_t{1} << 20;

// The limits of the character, byte and line counts as given; empty means no limit.
struct Limits {
  std::u16string characters;
  std::u16string bytes;
  std::u16string lines;
};

// The names ("characters", "bytes", "lines") of the counts over their limits, in that order.
[[nodiscard]] std::vector<std::string> CountsOverLimit(const core::TextStats& stats,
                                                       const Limits& limits);

// The texts the result boxes would show: each count's decimal digits.
[[nodiscard]] core::ReportFields BoxTexts(const core::TextStats& stats);

}  // namespace cli
