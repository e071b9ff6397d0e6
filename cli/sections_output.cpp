// The --sections answers as JSON and as a table under a file's row.
#include "cli/sections_output.h"

#include <algorithm>
#include <cstdio>

#include "core/decode.h"
#include "core/texts_ja.h"

namespace cli {
namespace {

// An absent value becomes an explicit JSON null, so its key still appears in the object. The test
// is on the optional and not on the number, so a present 0 is written as 0.
nlohmann::ordered_json OrNull(const std::optional<std::int64_t>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The columns a terminal gives UTF-8 text: two for a character outside ASCII and half-width
// katakana, as a Japanese terminal draws most of them.
std::size_t Columns(const std::string& utf8) {
  std::size_t columns = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a trail byte
    // The lead byte alone cannot tell these apart, so the second byte is read too, once the bounds
    // check has passed. For example, EF BD B1 (ｱ) adds 1, while E3 81 82 (あ) adds 2.
    const bool halfKatakana = byte == 0xEF && i + 1 < utf8.size() &&
                              (static_cast<unsigned char>(utf8[i + 1]) == 0xBD ||
                               static_cast<unsigned char>(utf8[i + 1]) == 0xBE);
    columns += byte < 0x80 || halfKatakana ? 1 : 2;
  }
  return columns;
}

// Pads by terminal columns, not bytes: あ is three bytes but two columns, so a width of 4 adds two
// spaces. Text already at or past the width comes back whole, and the comparison keeps the
// unsigned subtraction from wrapping.
std::string PadRight(const std::string& text, std::size_t columns) {
  const std::size_t used = Columns(text);
  return text + std::string(used < columns ? columns - used : 0, ' ');
}

// Measures in bytes, which equal columns here because the callers pass only numbers and a
// percentage.
std::string PadLeft(const std::string& text, std::size_t columns) {
  return std::string(text.size() < columns ? columns - text.size() : 0, ' ') + text;
}

}  // namespace

std::vector<SectionOutput> MeasureSections(std::u16string_view text, const core::CountOptions& options) {
  std::vector<SectionOutput> out;
  for (const core::Section& s : core::SplitSections(text)) {
    SectionOutput answer;
    // An untitled section has no heading line to cut from the text, so it takes the fixed title.
    answer.title = s.untitled ? core::EncodeUtf8(core::texts::kSectionUntitled)
                              : core::EncodeUtf8(text.substr(s.start, s.titleLength));
    answer.limit = s.limit;
    answer.figures = core::MeasureSection(text, s, options, core::SectionThresholds{});
    out.push_back(std::move(answer));
  }
  return out;
}

void AddSectionsJson(nlohmann::ordered_json& object, const std::vector<SectionOutput>& sections) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const SectionOutput& s : sections) {
    nlohmann::ordered_json entry;
    // Mode and verdict are null together when the section sets no limit; min, max and ratio each
    // follow their own optional.
    const bool limited = s.limit.mode != core::SectionMode::None;
    entry["title"] = s.title;
    entry["characters"] = s.figures.characters;
    entry["mode"] = limited ? nlohmann::ordered_json(core::EncodeUtf8(core::SectionModeName(s.limit.mode)))
                            : nlohmann::ordered_json(nullptr);
    entry["min"] = OrNull(s.limit.min);
    entry["max"] = OrNull(s.limit.max);
    entry["ratio"] = OrNull(s.figures.ratio);
    entry["verdict"] = limited ? nlohmann::ordered_json(core::EncodeUtf8(core::SectionVerdictName(s.figures.verdict)))
                               : nlohmann::ordered_json(nullptr);
    list.push_back(std::move(entry));
  }
  // Set even when there are no sections, so a reader finds an empty array and not a missing key.
  object["sections"] = std::move(list);
}

std::string SectionsBlock(const std::vector<SectionOutput>& sections) {
  std::size_t over = 0;
  std::size_t under = 0;
  for (const SectionOutput& s : sections) {
    if (core::IsOverVerdict(s.figures.verdict)) ++over;
    if (core::IsUnderVerdict(s.figures.verdict)) ++under;
  }
  char head[96];
  std::snprintf(head, sizeof head, "  %-18s%zu (over %zu, short %zu)\n", "sections", sections.size(), over, under);
  std::string block = head;
  if (sections.empty()) return block;
  // The figures first, at fixed widths; the title last, where its length matters to nothing.
  std::vector<std::string> limits;
  std::size_t limitColumns = 0;
  std::size_t countWidth = 0;
  // A first pass over every section, since the widths must be known before the first row is
  // written. The limit texts are kept in section order for the second pass to index.
  for (const SectionOutput& s : sections) {
    limits.push_back(core::EncodeUtf8(core::SectionLimitText(s.limit)));
    limitColumns = std::max(limitColumns, Columns(limits.back()));
    countWidth = std::max(countWidth, std::to_string(s.figures.characters).size());
  }
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const SectionOutput& s = sections[i];
    // A missing ratio is still padded to five columns, so the verdicts after it stay aligned.
    const std::string ratio = s.figures.ratio ? std::to_string(*s.figures.ratio) + "%" : "";
    const std::string verdict = core::EncodeUtf8(core::SectionVerdictName(s.figures.verdict));
    block += "    " + PadLeft(std::to_string(s.figures.characters), countWidth) + "  " +
             PadRight(limits[i], limitColumns) + "  " + PadLeft(ratio, 5) + "  " + PadRight(verdict, 8) + "  " +
             s.title + "\n";
  }
  return block;
}

}  // namespace cli
