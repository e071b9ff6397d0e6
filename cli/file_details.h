// Opening a file with a chosen decoder (--encoding) and the details window's figures of its
// whole text (--details), from the whole file or a block at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/file_count.h"
#include "core/line_breaks.h"
#include "core/missing_chars.h"
#include "core/stream_details.h"
#include "core/text_details.h"

namespace cli {

struct FileDetails {
  core::TextFigures figures;
  core::ManuscriptFormat format;
  core::TextStats withoutRuby;  // by the counting options
  std::int64_t graphemes = 0;  // figures.graphemes with the counting options applied
  std::int64_t halves = 0;     // the full-width equivalent in half cells, by the same options
  core::LineBreakKind lineBreaks = core::LineBreakKind::None;
  core::MissingChars missing;  // every one of them: the command line lists them all
};

struct DetailedCount {
  FileCount count;
  std::optional<FileDetails> details;  // only when asked for
};

// Opens the bytes as CountFileBytes does, but decodes them with `encoding` unless it is None
// (detection still runs and is reported), and counts.
[[nodiscard]] DetailedCount CountFileBytesAs(std::string bytes, const core::CountOptions& options,
                                             core::Encoding encoding, bool wantDetails,
                                             bool keepText,
                                             const core::ManuscriptFormat& format = {});

// The same count and details of the file at a UTF-8 path ("-": standard input), read a block
// at a time and never held whole, with the figures of CountFileBytesAs. The reason when it
// cannot be read, else empty.
[[nodiscard]] std::string CountFileDetailsInBlocks(const std::string& utf8Path, const core::CountOptions& options,
                                                   core::Encoding encoding, const core::ManuscriptFormat& format,
                                                   DetailedCount& result);

}  // namespace cli
