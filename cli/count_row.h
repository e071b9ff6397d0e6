// One row of the output: a file's counts, or the total of the files before it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/file_details.h"
#include "cli/sections_output.h"
#include "core/line_width.h"
#include "core/text_stats.h"

namespace cli {

struct CountRow {
  std::optional<std::string> file;      // none for the total row
  std::optional<std::string> encoding;  // the code the file was decoded with; none in the total
  std::optional<std::string> detected;  // what detection answered; none in the total
  core::TextStats stats;                // with the counting options applied
  std::vector<std::string> overLimit;   // "characters", "bytes", "lines", "line_width", in that order
  std::optional<FileDetails> details;   // with --details, for a file
  std::optional<std::vector<SectionOutput>> sections;  // with --sections, for a file
  std::optional<std::vector<core::WideLine>> linesOver;  // with --line-limit, for a file

  // The total row before any file: every count 0, lines too.
  [[nodiscard]] static CountRow Total();

  // Adds a file's row to the total: each count, and the names over their limit in any file.
  CountRow& operator+=(const CountRow& row);
};

}  // namespace cli
