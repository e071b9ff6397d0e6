// The counter's two output forms: an aligned table for people, JSON lines for programs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/file_details.h"

namespace cli {

struct CountRow {
  std::optional<std::string> file;   // none for the total row
  std::optional<std::string> encoding;  // the code the file was decoded with; none in the total
  std::optional<std::string> detected;  // what detection answered; none in the total
  std::int64_t characters = 0;
  std::int64_t bytes = 0;
  std::int64_t lines = 0;
  std::int64_t halfWidthSpaces = 0;
  std::int64_t fullWidthSpaces = 0;
  std::int64_t tabs = 0;
  std::vector<std::string> overLimit;  // "characters", "bytes", "lines"
  std::optional<FileDetails> details;  // with --details, for a file
};

// One JSON object on one line. Text that is not valid UTF-8 (a file name) is written with
// U+FFFD in place of the bad bytes.
void PrintJsonRow(std::FILE* out, const CountRow& row);

// A header line, one line per row, numbers right-aligned; a count over its limit is marked
// with "*" and a note follows the table.
void PrintTable(std::FILE* out, const std::vector<CountRow>& rows);

}  // namespace cli
