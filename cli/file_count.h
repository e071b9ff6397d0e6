// One file's bytes counted as the window counts them after opening it, and the limit test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/mapped_file.h"
#include "cli/ranged_count.h"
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
// The road its bytes take (ranges on up to `jobs` threads, mapped windows unless `windows`
// turns them off, or a streamed read) is chosen as cli/count_reader.h says.
[[nodiscard]] std::string CountFileInBlocks(const std::string& utf8Path,
                                            const core::CountOptions& options,
                                            core::Encoding encoding, FileCount& count,
                                            unsigned jobs = 1, const MapWindows& windows = {});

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
