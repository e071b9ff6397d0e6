// The answers of --sections in the counter's two output forms: each answer of a file's text,
// its count under the counting options, its limit and verdict.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/sections.h"
#include "core/text_stats.h"

namespace cli {

struct SectionOutput {
  std::string title;  // the heading line as written, or 「(見出しなし)」, in UTF-8
  core::SectionLimit limit;
  core::SectionFigures figures;
};

// The answers of `text`, in order, judged with the window's default thresholds.
[[nodiscard]] std::vector<SectionOutput> MeasureSections(std::u16string_view text, const core::CountOptions& options);

// Adds "sections": a list of objects title, characters, mode, min, max, ratio, verdict (null
// where there is none).
void AddSectionsJson(nlohmann::ordered_json& object, const std::vector<SectionOutput>& sections);

// The lines that follow a file's row in the table, each indented, each ending in "\n".
[[nodiscard]] std::string SectionsBlock(const std::vector<SectionOutput>& sections);

}  // namespace cli
