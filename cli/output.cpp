// Table and JSON output of the counts.
#include "cli/output.h"

#include <algorithm>
#include <utility>
#include <nlohmann/json.hpp>

#include "cli/details_output.h"
#include "cli/sections_output.h"
#include "core/width.h"

namespace cli {
namespace {

bool IsOver(const CountRow& row, const char* name) {
  return std::find(row.overLimit.begin(), row.overLimit.end(), name) != row.overLimit.end();
}

// "  lines over        2 (line 3: 13.5, line 7: 14)": the wide lines, or "none".
std::string LinesOverBlock(const std::vector<core::WideLine>& lines) {
  std::string block = "  lines over        ";
  if (lines.empty()) return block + "none\n";
  block += std::to_string(lines.size()) + " (";
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) block += ", ";
    block += "line " + std::to_string(lines[k].line) + ": " + core::FullWidthText(lines[k].halves);
  }
  return block + ")\n";
}

}  // namespace

void PrintJsonRow(std::FILE* out, const CountRow& row) {
  nlohmann::ordered_json object;
  object["file"] = row.file ? nlohmann::ordered_json(*row.file) : nlohmann::ordered_json();
  object["encoding"] = row.encoding ? nlohmann::ordered_json(*row.encoding) : nlohmann::ordered_json();
  object["detected"] = row.detected ? nlohmann::ordered_json(*row.detected) : nlohmann::ordered_json();
  object["characters"] = row.stats.characters;
  object["bytes"] = row.stats.bytes;
  object["lines"] = row.stats.lines;
  object["half_width_spaces"] = row.stats.halfWidthSpaces;
  object["full_width_spaces"] = row.stats.fullWidthSpaces;
  object["tabs"] = row.stats.tabs;
  object["over_limit"] = row.overLimit;
  if (row.details) AddDetailsJson(object, *row.details);
  if (row.sections) AddSectionsJson(object, *row.sections);
  if (row.linesOver) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const core::WideLine& wide : *row.linesOver) {
      nlohmann::ordered_json entry;
      entry["line"] = wide.line;
      entry["width"] = HalvesJson(wide.halves);
      list.push_back(std::move(entry));
    }
    object["lines_over"] = std::move(list);
  }
  const std::string line =
      object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::fwrite(line.data(), 1, line.size(), out);
}

void PrintTable(std::FILE* out, const std::vector<CountRow>& rows) {
  struct Column {
    const char* header;
    bool number;
    const char* limitName;  // the count's name when it can be over a limit
  };
  const Column columns[] = {
      {"characters", true, "characters"}, {"bytes", true, "bytes"}, {"lines", true, "lines"},
      {"spaces", true, nullptr},          {"full-width", true, nullptr}, {"tabs", true, nullptr},
      {"encoding", false, nullptr},       {"detected", false, nullptr},  {"file", false, nullptr},
  };
  constexpr std::size_t kColumnCount = sizeof(columns) / sizeof(columns[0]);

  auto cells = [](const CountRow& row) {
    auto code = [](const std::optional<std::string>& c) {
      if (!c) return std::string();
      return c->empty() ? std::string("-") : *c;
    };
    return std::vector<std::string>{
        std::to_string(row.stats.characters),      std::to_string(row.stats.bytes),
        std::to_string(row.stats.lines),           std::to_string(row.stats.halfWidthSpaces),
        std::to_string(row.stats.fullWidthSpaces), std::to_string(row.stats.tabs),
        code(row.encoding),                  code(row.detected),
        row.file ? *row.file : std::string("total")};
  };

  std::vector<std::vector<std::string>> table;
  for (const CountRow& row : rows) table.push_back(cells(row));
  std::size_t widths[kColumnCount];
  bool anyOver = false;
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    widths[c] = std::char_traits<char>::length(columns[c].header);
    for (const auto& cellRow : table) widths[c] = std::max(widths[c], cellRow[c].size());
  }
  for (const CountRow& row : rows) anyOver = anyOver || !row.overLimit.empty();

  std::string text;
  auto addCell = [&](std::size_t c, const std::string& cell, bool over) {
    if (c > 0) text += "  ";
    if (columns[c].number) {
      text.append(widths[c] - cell.size(), ' ');
      text += cell;
      if (anyOver && columns[c].limitName != nullptr) text += over ? '*' : ' ';
    } else {
      text += cell;
      if (c + 1 < kColumnCount) text.append(widths[c] - cell.size(), ' ');
    }
  };
  for (std::size_t c = 0; c < kColumnCount; ++c) addCell(c, columns[c].header, false);
  text += '\n';
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < kColumnCount; ++c) {
      const bool over = columns[c].limitName != nullptr && IsOver(rows[r], columns[c].limitName);
      addCell(c, table[r][c], over);
    }
    text += '\n';
    if (rows[r].details) text += DetailsBlock(*rows[r].details);
    if (rows[r].sections) text += SectionsBlock(*rows[r].sections);
    if (rows[r].linesOver) text += LinesOverBlock(*rows[r].linesOver);
  }
  if (anyOver) text += "* over its limit\n";
  std::fwrite(text.data(), 1, text.size(), out);
}

void RowPrinter::Add(CountRow row) {
  if (json_) {
    PrintJsonRow(out_, row);
    std::fflush(out_);  // a program reading the lines gets each file's as it is counted
  } else {
    rows_.push_back(std::move(row));
  }
}

void RowPrinter::End(const std::optional<CountRow>& total) {
  if (json_) {
    if (total) PrintJsonRow(out_, *total);
  } else {
    if (total) rows_.push_back(*total);
    if (!rows_.empty()) PrintTable(out_, rows_);
  }
  std::fflush(out_);
}

}  // namespace cli
