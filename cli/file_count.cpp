// Counting one opened file with the core, exactly as the window's recount does.
#include "cli/file_count.h"

#include <memory>
#include <utility>

#include "cli/count_reader.h"
#include "core/limit.h"
#include "core/stream_count.h"
#include "core/text_open.h"

namespace cli {
namespace {

// Decimal digits and a minus sign are ASCII, so widening each char by itself gives the right
// UTF-16 text.
std::u16string Digits(std::int64_t value) {
  const std::string narrow = std::to_string(value);
  return std::u16string(narrow.begin(), narrow.end());
}

}  // namespace

FileCount CountFileBytes(std::string bytes, const core::CountOptions& options, bool keepText) {
  core::OpenedText opened = core::DecodeOpenedBuffer(std::move(bytes));
  FileCount count;
  count.detected = std::move(opened.detected);
  count.used = opened.used;
  count.stats = core::ApplyCountOptions(opened.stats, options);
  if (keepText) count.text = std::move(opened.text);
  return count;
}

// An empty return means success. `count` is written only after the whole input has been counted,
// so a failure leaves it as the caller passed it.
std::string CountFileInBlocks(const std::string& utf8Path, const core::CountOptions& options,
                              core::Encoding encoding, FileCount& count, unsigned jobs,
                              const MapWindows& windows) {
  std::string reason;
  const std::unique_ptr<CountReader> reader = ChooseReader(utf8Path, encoding, jobs, windows, reason);
  // With no reader to count with, the reason that ChooseReader filled in is the answer.
  if (!reader) return reason;
  core::StreamedCount streamed;
  reason = reader->Count(streamed);
  if (!reason.empty()) return reason;
  count.detected = std::move(streamed.detected);
  count.used = streamed.used;
  count.stats = core::ApplyCountOptions(streamed.stats, options);
  return std::string();
}

std::vector<std::string> CountsOverLimit(const core::TextStats& stats, const Limits& limits) {
  // The rows stand in the order the names are returned in, the same order CountRow::operator+=
  // keeps for the total. Each limit is a reference into `limits`, so the table must not outlive
  // this call.
  const struct {
    const char* name;
    std::int64_t value;
    const std::u16string& limit;
  } counts[] = {
      {"characters", stats.characters, limits.characters},
      {"bytes", stats.bytes, limits.bytes},
      {"lines", stats.lines, limits.lines},
  };
  std::vector<std::string> over;
  for (const auto& c : counts) {
    // CheckLimit compares texts, so the count is passed as digits. A verdict other than Over adds
    // no name.
    if (core::CheckLimit(Digits(c.value), c.limit) == core::LimitVerdict::Over) over.push_back(c.name);
  }
  return over;
}

// The texts are matched to the fields by position, so their order here must stay that of
// core::ReportFields.
core::ReportFields BoxTexts(const core::TextStats& stats) {
  return {Digits(stats.characters),      Digits(stats.bytes),           Digits(stats.lines),
          Digits(stats.halfWidthSpaces), Digits(stats.fullWidthSpaces), Digits(stats.tabs)};
}

}  // namespace cli
