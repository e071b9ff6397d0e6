// Table and JSON output of the counts.
#include "cli/output.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/details_output.h"
#include "cli/sections_output.h"
#include "core/width.h"

namespace cli {
namespace {

// One table column. The header, the widths and the rows all go through this description, so a
// column's alignment and its mark are decided here alone.
struct Column {
  const char* header;
  bool number;
  const char* limitName;  // the count's name when it can be over a limit
};
// The order is shared by position with `most` in LayoutFor and `cells` in AppendTableRow, so a
// column moved here must move there too. The number columns come first because `most` has entries
// for those six only.
constexpr Column kColumns[TableLayout::kColumns] = {
    {"characters", true, "characters"}, {"bytes", true, "bytes"}, {"lines", true, "lines"},
    {"spaces", true, nullptr},          {"full-width", true, nullptr}, {"tabs", true, nullptr},
    {"encoding", false, nullptr},       {"detected", false, nullptr},  {"file", false, nullptr},
};

// The longest code in the encoding and detected columns ("UNICODE") is shorter than their
// headers, so those columns are their headers' width.
constexpr std::size_t kUnknownSizeDigits = 7;

std::size_t Digits(std::uint64_t value) { return std::to_string(value).size(); }

// Matches by name, so a column's limitName has to be spelled as the entry in overLimit is, or its
// mark never shows.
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

// Numbers are padded on the left and text on the right, except in the last column, so no row ends
// in padding after the file name.
void AddCell(std::string& text, const TableLayout& layout, std::size_t c, const std::string& cell, bool over) {
  if (c > 0) text += "  ";
  const std::size_t width = layout.widths[c];
  if (kColumns[c].number) {
    // The sizes are unsigned: without this test a cell wider than its column would wrap the
    // subtraction and ask for a huge padding.
    if (cell.size() < width) text.append(width - cell.size(), ' ');
    text += cell;
    // A count within its limit gets a blank in place of the mark, so the columns after it stay
    // aligned. The header's cells get that blank as well.
    if (layout.marks && kColumns[c].limitName != nullptr) text += over ? '*' : ' ';
  } else {
    text += cell;
    if (c + 1 < TableLayout::kColumns && cell.size() < width) text.append(width - cell.size(), ' ');
  }
}

}  // namespace

TableLayout LayoutFor(const SizeBound& bound, bool limitsGiven) {
  TableLayout layout;
  layout.marks = limitsGiven;
  // The total row's counts are the largest: characters, spaces and tabs up to the bytes, code
  // page 932 bytes up to twice them, lines up to the bytes and one a file.
  const std::uint64_t most[] = {bound.bytes, 2 * bound.bytes, bound.bytes + bound.files,
                                bound.bytes, bound.bytes,     bound.bytes};
  for (std::size_t c = 0; c < TableLayout::kColumns; ++c) {
    std::size_t width = std::char_traits<char>::length(kColumns[c].header);
    if (kColumns[c].number) {
      // For one file of 600000 bytes the bytes column may need 1200000, 7 digits, which beats its
      // 5-letter header; characters needs 6 digits and keeps its header's 10.
      width = std::max(width, Digits(most[c]));
      if (bound.unknownSize) width = std::max(width, kUnknownSizeDigits);
    }
    layout.widths[c] = width;
  }
  return layout;
}

std::string TableHeader(const TableLayout& layout) {
  std::string text;
  for (std::size_t c = 0; c < TableLayout::kColumns; ++c) AddCell(text, layout, c, kColumns[c].header, false);
  text += '\n';
  return text;
}

// The row's line comes first, then the blocks for whichever of details, sections and wide lines
// the row carries, in that order.
void AppendTableRow(std::string& text, const CountRow& row, const TableLayout& layout) {
  // An absent code leaves the cell blank, while a present but empty one shows as "-".
  auto code = [](const std::optional<std::string>& c) {
    if (!c) return std::string();
    return c->empty() ? std::string("-") : *c;
  };
  const std::string cells[TableLayout::kColumns] = {
      std::to_string(row.stats.characters),      std::to_string(row.stats.bytes),
      std::to_string(row.stats.lines),           std::to_string(row.stats.halfWidthSpaces),
      std::to_string(row.stats.fullWidthSpaces), std::to_string(row.stats.tabs),
      code(row.encoding),                        code(row.detected),
      row.file ? *row.file : std::string("total")};
  for (std::size_t c = 0; c < TableLayout::kColumns; ++c) {
    // The null test comes first so that IsOver is never asked about a column without a limit.
    const bool over = kColumns[c].limitName != nullptr && IsOver(row, kColumns[c].limitName);
    AddCell(text, layout, c, cells[c], over);
  }
  text += '\n';
  if (row.details) text += DetailsBlock(*row.details);
  if (row.sections) text += SectionsBlock(*row.sections);
  if (row.linesOver) text += LinesOverBlock(*row.linesOver);
}

std::string TableNote(bool anyOver) { return anyOver ? "* over its limit\n" : std::string(); }

// ordered_json keeps keys in the order they are inserted, so the order of these statements is the
// order in the output. An absent file, encoding or detected is written as null rather than left
// out.
void AppendJsonRow(std::string& text, const CountRow& row) {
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
    // Starting from an explicit array makes a row with no wide lines give [], where a default
    // value would give null. The key is missing only when linesOver is not set.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const core::WideLine& wide : *row.linesOver) {
      nlohmann::ordered_json entry;
      entry["line"] = wide.line;
      entry["width"] = HalvesJson(wide.halves);
      list.push_back(std::move(entry));
    }
    object["lines_over"] = std::move(list);
  }
  // An indent of -1 puts the object on one line, and line breaks inside strings are escaped, so
  // the newline added below is the only one in the row. With the default handler, dump would throw
  // on invalid UTF-8.
  text += object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text += '\n';
}

}  // namespace cli
