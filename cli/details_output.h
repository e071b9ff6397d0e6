// The --details figures in the counter's two output forms.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "cli/file_details.h"

namespace cli {

// Adds utf8_bytes, utf16_bytes, full_width, half_width, characters_without_ruby, page_format,
// manuscript_pages, manuscript_rows,
// line_breaks and not_in_cp932 (objects char, code, count, line, column, in order of first
// occurrence) to a file's object.
// Half cells as a JSON number of full cells: 12.5, or 13 for 26.
[[nodiscard]] nlohmann::ordered_json HalvesJson(std::int64_t halves);

void AddDetailsJson(nlohmann::ordered_json& object, const FileDetails& details);

// The lines that follow a file's row in the table, each indented, each ending in "\n".
[[nodiscard]] std::string DetailsBlock(const FileDetails& details);

}  // namespace cli
