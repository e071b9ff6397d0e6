// The --details figures as JSON keys and as a block under a file's row in the table.
#include "cli/details_output.h"

#include <algorithm>
#include <cstdio>

#include "core/decode.h"
#include "core/utf16.h"
#include "core/width.h"

namespace cli {
namespace {

// A lone surrogate is written as U+FFFD; its code says which it was.
std::string CharUtf8(char32_t codePoint) {
  // An unpaired surrogate has no valid UTF-8 form, so it is replaced before the encoding.
  return core::EncodeUtf8(core::CodePointText(core::ReplaceLoneSurrogate(codePoint)));
}

// Only exactly 1 takes the singular: 0 gives "0 pages", 1 gives "1 page".
std::string Plural(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

nlohmann::ordered_json HalvesJson(std::int64_t halves) {
  // 12.5 or 13: a whole number is written as one.
  if (halves % 2 == 0) return halves / 2;
  // Only odd values get here. The cast comes before the division, so 25 gives 12.5 where integer
  // division would give 12.
  return static_cast<double>(halves) / 2;
}

// An ordered_json keeps its keys in the order they were added, so the order of these statements is
// the order of the keys in the output.
void AddDetailsJson(nlohmann::ordered_json& object, const FileDetails& details) {
  const core::TextFigures& f = details.figures;
  object["utf8_bytes"] = f.utf8Bytes;
  object["utf16_bytes"] = f.utf16Bytes;
  object["full_width"] = f.fullWidth;
  object["half_width"] = f.halfWidth;
  object["characters_without_ruby"] = details.withoutRuby.characters;
  object["graphemes"] = details.graphemes;
  object["fullwidth_equivalent"] = HalvesJson(details.halves);
  object["halfwidth_equivalent"] = details.halves;
  object["page_format"] = core::ManuscriptFormatName(details.format);
  object["manuscript_pages"] = f.manuscript.Pages();
  object["manuscript_rows"] = f.manuscript.rows;
  object["line_breaks"] = core::LineBreakKindName(details.lineBreaks);
  // Made an array from the start, so that a file with nothing missing gets [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const core::MissingChar& m : details.missing.listed) {
    nlohmann::ordered_json entry;
    entry["char"] = CharUtf8(m.codePoint);
    entry["code"] = core::FormatCodePoint(m.codePoint);
    entry["count"] = m.count;
    entry["line"] = m.line;
    entry["column"] = m.column;
    list.push_back(std::move(entry));
  }
  object["not_in_cp932"] = std::move(list);
}

std::string DetailsBlock(const FileDetails& details) {
  const core::TextFigures& f = details.figures;
  std::string block;
  auto line = [&block](const char* label, const std::string& value) {
    char head[32];
    // Two spaces and a label padded to 18 put each value at the same column: "full-width equiv."
    // is 17 characters long and gets one space after it. snprintf would cut a head longer than 31
    // characters; the value is appended outside the buffer, so its length has no bound here.
    std::snprintf(head, sizeof head, "  %-18s", label);
    block += head + value + "\n";
  };
  line("UTF-8 bytes", std::to_string(f.utf8Bytes));
  line("UTF-16 bytes", std::to_string(f.utf16Bytes));
  line("full-width", std::to_string(f.fullWidth));
  line("half-width", std::to_string(f.halfWidth));
  line("without ruby", std::to_string(details.withoutRuby.characters));
  line("graphemes", std::to_string(details.graphemes));
  line("full-width equiv.", core::FullWidthText(details.halves));
  line("half-width equiv.", std::to_string(details.halves));
  // The joined label is a temporary that lives until the end of this statement, so its c_str()
  // holds for the whole call.
  line(("manuscript " + core::ManuscriptFormatName(details.format)).c_str(),
       Plural(f.manuscript.Pages(), "page", "pages") + " (" + Plural(f.manuscript.rows, "row", "rows") + ")");
  line("line breaks", core::LineBreakKindName(details.lineBreaks));
  const core::MissingChars& missing = details.missing;
  if (missing.distinct == 0) {
    line("not in CP932", "none");
    return block;
  }
  line("not in CP932", Plural(missing.distinct, "character", "characters") + ", " +
                           Plural(missing.occurrences, "occurrence", "occurrences"));
  // A first pass finds the widest code and the widest count, so that the second can line the
  // columns up.
  std::size_t codeWidth = 0;
  std::size_t countWidth = 0;
  for (const core::MissingChar& m : missing.listed) {
    codeWidth = std::max(codeWidth, core::FormatCodePoint(m.codePoint).size());
    countWidth = std::max(countWidth, std::to_string(m.count).size());
  }
  for (const core::MissingChar& m : missing.listed) {
    const std::string code = core::FormatCodePoint(m.codePoint);
    const std::string count = std::to_string(m.count);
    // Codes are padded on the right and counts on the left: beside a count of 120, a count of 5
    // gets two spaces before it. The subtractions cannot wrap below zero, because both widths are
    // the largest found in this same list.
    block += "    " + code + std::string(codeWidth - code.size(), ' ') + "  " + CharUtf8(m.codePoint) +
             "  " + std::string(countWidth - count.size(), ' ') + count + "  " +
             std::to_string(m.line) + ":" + std::to_string(m.column) + "\n";
  }
  return block;
}

}  // namespace cli
