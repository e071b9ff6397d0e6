// The roads by which an input's bytes reach its count: standard input, one mapped range, ranges
// by read() on several threads, or a streamed read. One is chosen per input, once.
#pragma once

#include <memory>
#include <string>

#include "cli/mapped_file.h"
#include "core/encoding.h"
#include "core/stream_count.h"

namespace cli {

class CountReader {
 public:
  virtual ~CountReader() = default;
  // Reads the input to its end and counts it, no counting options applied. The reason when
  // it cannot be read.
  [[nodiscard]] virtual std::string Count(core::StreamedCount& streamed) = 0;
};

// The reader for the input at a UTF-8 path ("-": standard input), decoded with `encoding`
// (None: as the opener does). A regular file of at least kSplitBytes in an encoding counted
// from its bytes takes ranges when `jobs` is above 1; on POSIX systems one of at least
// kMapFromBytes in such an encoding counted in one range takes mapped windows, unless
// `windows` turns them off; every other input is streamed. None, and the reason, when the
// input cannot be opened or its first bytes cannot be read.
[[nodiscard]] std::unique_ptr<CountReader> ChooseReader(const std::string& utf8Path,
                                                        core::Encoding encoding, unsigned jobs,
                                                        const MapWindows& windows,
                                                        std::string& reason);

}  // namespace cli
