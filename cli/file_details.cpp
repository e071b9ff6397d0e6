// One file opened with the decoder asked for, counted, and measured for --details.
#include "cli/file_details.h"

#include <cstddef>
#include <utility>

#include "cli/read_file.h"
#include "core/text_open.h"

namespace cli {

namespace {

// Both ways of reading a file end here, so the counting options are applied to their figures in
// the same way.
FileDetails DetailsOf(core::TextFigures figures, core::LineBreakKind lineBreaks, core::MissingChars missing,
                      const core::CountOptions& options, const core::ManuscriptFormat& format) {
  FileDetails details;
  details.figures = std::move(figures);
  details.format = format;
  // Read from details.figures, since the parameter `figures` has already been moved from.
  details.withoutRuby = core::ApplyCountOptions(details.figures.withoutRuby, options);
  details.graphemes = details.figures.graphemes.Counted(options);
  details.halves = details.figures.graphemes.CountedHalves(options);
  details.lineBreaks = lineBreaks;
  details.missing = std::move(missing);
  return details;
}

}  // namespace

DetailedCount CountFileBytesAs(std::string bytes, const core::CountOptions& options,
                               core::Encoding encoding, bool wantDetails, bool keepText,
                               const core::ManuscriptFormat& format) {
  // Only one branch runs, so the bytes are moved once. Encoding None leaves the choice of decoder
  // to the opener.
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
    // Measured from the raw counts, not from those with the options applied, because DetailsOf
    // applies the options itself. The -1 becomes the largest size_t, so the limit on the list of
    // missing characters is never reached.
    result.details = DetailsOf(core::MeasureCountedText(opened.text, raw, format), opened.lineBreaks,
                               core::FindMissingChars(opened.text, static_cast<std::size_t>(-1)), options, format);
  }
  // The text is moved out last, because the measuring above still reads it.
  if (keepText) result.count.text = std::move(opened.text);
  return result;
}

std::string CountFileDetailsInBlocks(const std::string& utf8Path, const core::CountOptions& options,
                                     core::Encoding encoding, const core::ManuscriptFormat& format,
                                     DetailedCount& result) {
  // The command line lists every missing character, as from the whole file.
  core::DetailsReader reader(encoding, format, static_cast<std::size_t>(-1));
  // The reader gathers its figures from one block to the next, and they are taken from it only by
  // Finish. A failed read returns before that and leaves `result` untouched.
  const std::string reason = ReadInBlocks(utf8Path, [&reader](std::string_view block) { reader.Add(block); });
  if (!reason.empty()) return reason;
  core::StreamedDetails streamed = reader.Finish();
  result.count.detected = std::move(streamed.detected);
  result.count.used = streamed.used;
  // The stats must be taken before the next statement, which moves streamed.figures away.
  result.count.stats = core::ApplyCountOptions(streamed.figures.stats, options);
  result.details = DetailsOf(std::move(streamed.figures), streamed.lineBreaks, std::move(streamed.missing), options,
                             format);
  return std::string();
}

}  // namespace cli
