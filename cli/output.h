// The counter's two output forms: an aligned table for people, JSON lines for programs.
#pragma once

#include <cstdio>
#include <optional>
#include <vector>

#include "cli/count_row.h"

namespace cli {

// One JSON object on one line. Text that is not valid UTF-8 (a file name) is written with
// U+FFFD in place of the bad bytes.
void PrintJsonRow(std::FILE* out, const CountRow& row);

// A header line, one line per row, numbers right-aligned; a count over its limit is marked
// with "*" and a note follows the table.
void PrintTable(std::FILE* out, const std::vector<CountRow>& rows);

// The rows in the form asked for, in the order they are given: JSON lines at once, the table
// once its widths are known.
class RowPrinter {
 public:
  RowPrinter(std::FILE* out, bool json) : out_(out), json_(json) {}

  void Add(CountRow row);
  // After the last file, with the total when there is one. A table shows nothing when no file
  // was counted and there is no total.
  void End(const std::optional<CountRow>& total);

 private:
  std::FILE* out_;
  bool json_;
  std::vector<CountRow> rows_;
};

}  // namespace cli
