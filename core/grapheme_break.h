// The Grapheme_Cluster_Break class of a code point, from the generated two-stage table.
#pragma once

#include <cstdint>

#include "core/grapheme_table.inc"

namespace core::detail {

// Any value: above U+10FFFF is Other, as an unassigned code point would be.
[[nodiscard]] inline GraphemeBreak GraphemeBreakOf(char32_t cp) {
  if (cp >= 0x110000) return GraphemeBreak::Other;
  const unsigned block = kGraphemeStage1[cp >> 7];
  return static_cast<GraphemeBreak>(kGraphemeStage2[(block << 7) | (cp & 0x7F)]);
}

}  // namespace core::detail
