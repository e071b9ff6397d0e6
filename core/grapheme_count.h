// Characters as the eye sees them: extended grapheme clusters by Unicode's rules (UAX #29,
// Unicode 15.0), so an emoji sequence, a flag, a kanji with its variation selector or a kana
// with a combining voiced mark is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/simd.h"
#include "core/text_stats.h"

namespace core {

// Measured once with every kind counted; Counted applies the check boxes afterwards.
struct GraphemeCounts {
  std::int64_t clusters = 0;
  std::int64_t lineBreaks = 0;       // CR LF clusters
  std::int64_t halfWidthSpaces = 0;  // clusters of a U+0020 alone
  std::int64_t fullWidthSpaces = 0;  // clusters of a U+3000 alone
  std::int64_t tabs = 0;             // clusters of a U+0009 (always alone)
  // The width of every cluster in half cells: its first code point's (core/width.h), 2 for one
  // with VS16 or a flag; a CR LF is 1.
  std::int64_t halves = 0;

  // The clusters less the kinds whose box is off. A lone CR or LF, a space with a combining
  // mark and the like always count, as their units do in the main count, so under the same
  // boxes this never exceeds ApplyCountOptions(CountText(text), options).characters.
  [[nodiscard]] std::int64_t Counted(const CountOptions& options) const;
  // The full-width equivalent in half cells, less the kinds whose box is off by the same rule:
  // a CR LF and a tab 1, a half-width space 1, a full-width one 2.
  [[nodiscard]] std::int64_t CountedHalves(const CountOptions& options) const;

  friend bool operator==(const GraphemeCounts& a, const GraphemeCounts& b) {
    return a.clusters == b.clusters && a.lineBreaks == b.lineBreaks &&
           a.halfWidthSpaces == b.halfWidthSpaces && a.fullWidthSpaces == b.fullWidthSpaces &&
           a.tabs == b.tabs && a.halves == b.halves;
  }
};

// A lone surrogate is taken as the code point of its value, which the data leaves Other: a
// character like any other, never a fault.
[[nodiscard]] GraphemeCounts CountGraphemes(std::u16string_view text);
// The same for a text whose CountText is known: its CR LF pairs, spaces and tabs are taken
// from `counted`, which must be CountText(text).
[[nodiscard]] GraphemeCounts CountGraphemes(std::u16string_view text, const TextStats& counted);
// The same with a chosen kernel, one of RunnableKernels(), so tests reach every vector path.
[[nodiscard]] GraphemeCounts CountGraphemesWith(std::u16string_view text, const TextStats& counted,
                                                Kernel kernel);

// The same with the sum of detail::WidthHalvesOf over the text's units known (a details index
// has it), which is not summed again.
[[nodiscard]] GraphemeCounts CountGraphemesKnowing(std::u16string_view text, const TextStats& counted,
                                                   std::int64_t unitHalves, Kernel kernel);

// The offset of each cluster's first unit, by the rules alone with no fast path: the reference
// the counts are tested against.
[[nodiscard]] std::vector<std::size_t> GraphemeClusterStarts(std::u16string_view text);

}  // namespace core
