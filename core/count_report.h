// The count report: the six result boxes' texts and the text, as the report file holds them.
#pragma once

#include <string>
#include <string_view>

namespace core {

// The texts the result boxes show (decimal digits after a count, empty before the first).
struct ReportFields {
  std::u16string characters;
  std::u16string bytes;
  std::u16string lines;
  std::u16string halfWidthSpaces;
  std::u16string fullWidthSpaces;
  std::u16string tabs;
};

// Characters, bytes, lines, then the three space counts, one "label：value" line each, an
// empty line, the heading line, then the text exactly as given with nothing after it. Lines
// end in CR LF. The file holds this as UTF-8 without a byte-order mark (EncodeUtf8).
[[nodiscard]] std::u16string BuildCountReport(const ReportFields& fields, std::u16string_view text);

}  // namespace core
