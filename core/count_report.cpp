// The count report's text; the boxes are read in the report's order, not the slot order.
#include "core/count_report.h"

#include "core/texts_ja.h"

namespace core {

// Joins six lines of label and value, a blank line, the heading and the text, which goes last
// exactly as given, with no break added.
std::u16string BuildCountReport(const ReportFields& fields, std::u16string_view text) {
  struct Line {
    std::u16string_view label;
    // Refers to the caller's string without a copy; fields outlives this array.
    const std::u16string& value;
  };
  const Line lines[] = {
      {texts::kReportCharacters, fields.characters},
      {texts::kReportBytes, fields.bytes},
      {texts::kReportLines, fields.lines},
      {texts::kReportHalfWidthSpaces, fields.halfWidthSpaces},
      {texts::kReportFullWidthSpaces, fields.fullWidthSpaces},
      {texts::kReportTabs, fields.tabs},
  };
  constexpr std::u16string_view kCrLf = u"\r\n";
  const std::u16string_view heading = texts::kReportTextHeading;

  std::u16string report;
  // Two breaks: the blank line before the heading and the heading's own end. A wrong sum would
  // cost only a reallocation or spare room.
  std::size_t size = text.size() + heading.size() + 2 * kCrLf.size();
  for (const Line& line : lines) size += line.label.size() + line.value.size() + kCrLf.size();
  report.reserve(size);
  for (const Line& line : lines) {
    report += line.label;
    report += line.value;
    report += kCrLf;
  }
  report += kCrLf;
  report += heading;
  report += kCrLf;
  report += text;
  return report;
}

}  // namespace core
