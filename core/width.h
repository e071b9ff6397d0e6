// A character's width in half cells, as the full-width equivalent counts it: East Asian Width,
// with the ambiguous characters that code page 932 holds as double-byte counted wide, as a
// Japanese font draws them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/width_table.inc"

namespace core::detail {

// 1 or 2. Any value: a surrogate code unit or a value above U+10FFFF is 1, as an unlisted code
// point is.
[[nodiscard]] constexpr int WidthHalvesOf(char32_t cp) {
  if (cp >= 0x110000) return 1;
  const unsigned block = kWidthStage1[cp >> 7];
  return kWidthStage2[(block << 7) | (cp & 0x7F)];
}

// The sum of WidthHalvesOf over p[0, size), each unit taken alone (a surrogate 1).
[[nodiscard]] std::int64_t SumUnitHalves(const char16_t* p, std::size_t size);

}  // namespace core::detail

namespace core {

// Half cells (never negative) written as full cells: 27 is "13.5", 26 is "13".
[[nodiscard]] std::string FullWidthText(std::int64_t halves);

}  // namespace core
