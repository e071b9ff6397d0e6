// The lines too wide, each measured as the grapheme count measures a text.
#include "core/line_width.h"

#include "core/grapheme_count.h"
#include "core/width.h"

namespace core {

namespace {

bool IsBreak(char16_t u) { return u == u'\r' || u == u'\n'; }

template <typename Char>
std::optional<std::int64_t> ParseLimit(std::basic_string_view<Char> text) {
  std::size_t i = 0;
  std::size_t end = text.size();
  while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  std::int64_t whole = 0;
  std::size_t digits = 0;
  for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    whole = whole * 10 + (text[i] - '0');
    if (whole > kMaxLineWidthHalves) return std::nullopt;  // also stops an overflow
  }
  if (digits == 0) return std::nullopt;
  std::int64_t halves = 2 * whole;
  if (i < end && text[i] == '.') {
    ++i;
    if (i == end) return std::nullopt;
    // One digit of 0 or 5, then only zeros: 13.50 is 13.5, 13.25 is refused.
    if (text[i] == '5') {
      ++halves;
    } else if (text[i] != '0') {
      return std::nullopt;
    }
    for (++i; i < end && text[i] == '0'; ++i) {
    }
  }
  if (i != end || halves > kMaxLineWidthHalves) return std::nullopt;
  return halves;
}

}  // namespace

std::vector<WideLine> FindWideLines(std::u16string_view text, std::int64_t limitHalves) {
  std::vector<WideLine> wide;
  if (limitHalves <= 0) return wide;
  std::int64_t line = 1;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsBreak(text[end])) ++end;
    const std::u16string_view units = text.substr(start, end - start);
    // A line this short cannot pass the limit: each unit is at most 2 halves wide.
    if (2 * static_cast<std::int64_t>(units.size()) > limitHalves) {
      // No CR LF inside, so the counts need no recount's figures.
      const std::int64_t halves =
          CountGraphemesKnowing(units, TextStats{}, detail::SumUnitHalves(units.data(), units.size()), BestKernel()).halves;
      if (halves > limitHalves) wide.push_back(WideLine{line, halves, start, units.size()});
    }
    if (end == text.size()) break;
    start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    ++line;
  }
  return wide;
}

std::optional<std::int64_t> ParseLineWidthLimit(std::u16string_view text) { return ParseLimit(text); }
std::optional<std::int64_t> ParseLineWidthLimit(std::string_view text) { return ParseLimit(text); }

}  // namespace core
