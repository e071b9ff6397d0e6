// One file opened with the decoder asked for, counted, and measured for --details.
#include "cli/file_details.h"

#include <cstddef>
#include <utility>

#include "core/text_open.h"

namespace cli {

DetailedCount CountFileBytesAs(std::string bytes, const core::CountOptions& options,
                               core::Encoding encoding, bool wantDetails, bool keepText,
                               const core::ManuscriptFormat& format) {
  core::OpenedText opened = encoding == core::Encoding::None
                                ? core::DecodeOpenedBuffer(std::move(bytes))
                                : core::DecodeOpenedBufferAs(std::move(bytes), encoding);
  DetailedCount result;
  result.count.detected = std::move(opened.detected);
  result.count.used = opened.used;
  // Counted by the opener's own pass over the text.
  const core::TextStats raw = opened.stats;
  result.count.stats = core::ApplyCountOptions(raw, options);
  if (wantDetails) {
    FileDetails details;
    details.figures = core::MeasureCountedText(opened.text, raw, format);
    details.format = format;
    details.withoutRuby = core::ApplyCountOptions(details.figures.withoutRuby, options);
    details.graphemes = details.figures.graphemes.Counted(options);
    details.halves = details.figures.graphemes.CountedHalves(options);
    details.lineBreaks = opened.lineBreaks;
    details.missing = core::FindMissingChars(opened.text, static_cast<std::size_t>(-1));
    result.details = std::move(details);
  }
  if (keepText) result.count.text = std::move(opened.text);
  return result;
}

}  // namespace cli
