// The count report on any fields and text: the six labelled lines, an empty line and the
// heading, then the text exactly as given, whatever the fields hold; as UTF-8 it reads back
// to itself when it has no lone surrogate.
#include <string>

#include "core/count_report.h"
#include "core/decode.h"
#include "core/texts_ja.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool HasLoneSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if ((u & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
      ++i;
    } else if ((u & 0xF800) == 0xD800) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string units = fuzz::UnitsFromBytes(data, size);
  // The first units say how long each field is; the rest is the text.
  core::ReportFields fields;
  std::u16string* parts[] = {&fields.characters,      &fields.bytes,           &fields.lines,
                             &fields.halfWidthSpaces, &fields.fullWidthSpaces, &fields.tabs};
  std::size_t at = 0;
  for (std::u16string* part : parts) {
    if (at >= units.size()) break;
    const std::size_t length = units[at++] % 12;
    *part = units.substr(at, length);
    at += part->size();
  }
  const std::u16string text = at < units.size() ? units.substr(at) : std::u16string();
  const std::u16string report = core::BuildCountReport(fields, text);
  FUZZ_CHECK(report.size() >= text.size());
  FUZZ_CHECK(report.compare(report.size() - text.size(), text.size(), text) == 0);
  const std::u16string_view labels[] = {
      core::texts::kReportCharacters,      core::texts::kReportBytes,
      core::texts::kReportLines,           core::texts::kReportHalfWidthSpaces,
      core::texts::kReportFullWidthSpaces, core::texts::kReportTabs};
  std::u16string expected;
  for (std::size_t k = 0; k < 6; ++k) expected += std::u16string(labels[k]) + *parts[k] + u"\r\n";
  expected += u"\r\n" + std::u16string(core::texts::kReportTextHeading) + u"\r\n" + text;
  FUZZ_CHECK(report == expected);
  if (!HasLoneSurrogate(report)) {
    FUZZ_CHECK(core::DecodeUtf8(core::EncodeUtf8(report)).text == report);
  }
  return 0;
}
