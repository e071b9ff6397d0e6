// The total of the rows.
#include "cli/count_row.h"

#include <algorithm>
#include <utility>

namespace cli {

CountRow CountRow::Total() {
  CountRow total;
  total.stats.lines = 0;
  return total;
}

CountRow& CountRow::operator+=(const CountRow& row) {
  stats.characters += row.stats.characters;
  stats.bytes += row.stats.bytes;
  stats.lines += row.stats.lines;
  stats.halfWidthSpaces += row.stats.halfWidthSpaces;
  stats.fullWidthSpaces += row.stats.fullWidthSpaces;
  stats.tabs += row.stats.tabs;
  if (row.overLimit.empty()) return *this;
  // Kept in the order of the limits, whatever the order the files were over them in.
  std::vector<std::string> over;
  for (const char* name : {"characters", "bytes", "lines", "line_width"}) {
    auto has = [name](const std::vector<std::string>& names) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (has(overLimit) || has(row.overLimit)) over.push_back(name);
  }
  overLimit = std::move(over);
  return *this;
}

}  // namespace cli
