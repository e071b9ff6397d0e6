// The counter's two output forms: an aligned table for people, JSON lines for programs. Each
// row is made into text as soon as it is counted, on any thread: the table's columns are fixed
// before the first row, from what the files' sizes allow, as wc fixes its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/count_row.h"

namespace cli {

// What bounds every count of the files: each byte of a file makes at most one character, two
// bytes in code page 932 (a lone LF becomes CR LF), one line, space or tab.
struct SizeBound {
  std::uint64_t bytes = 0;     // the regular files' sizes added up
  std::uint64_t files = 0;
  bool unknownSize = false;    // standard input, a pipe or a device: no size to bound it
};

// The table's columns: the nine widths, and whether each limited count is followed by a mark
// column ("*" over its limit), kept when any limit was given.
struct TableLayout {
  static constexpr std::size_t kColumns = 9;
  std::size_t widths[kColumns] = {};
  bool marks = false;
};

// Each number column as wide as its header or as the largest count the bound allows. A count
// wider than that (an input of unknown size: 7 digits are kept for it, as wc keeps them) makes
// its own row wider and is never cut.
[[nodiscard]] TableLayout LayoutFor(const SizeBound& bound, bool limitsGiven);

[[nodiscard]] std::string TableHeader(const TableLayout& layout);
// A row's line, and the block of --details figures after it when it has them.
void AppendTableRow(std::string& text, const CountRow& row, const TableLayout& layout);
// After the total: the note on the "*" marks, when a count was over its limit.
[[nodiscard]] std::string TableNote(bool anyOver);

// One JSON object on one line. Text that is not valid UTF-8 (a file name) is written with
// U+FFFD in place of the bad bytes.
void AppendJsonRow(std::string& text, const CountRow& row);

}  // namespace cli
