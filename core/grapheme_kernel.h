// The vector scan of the grapheme count, written once over the lane operations of
// core/simd_ops.h: it passes over runs of units in the plain ranges (ASCII, kana, kanji, the
// full-width forms, CR, LF and tab among them), where every unit starts a cluster but the LF of
// CR LF, and stops where the rules need the table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/grapheme_table.inc"

namespace core::detail {

inline constexpr std::size_t kGraphemeStep = 32;  // units a step, two or four vectors

// Ops provides: V, kLanes (8 or 16), Load, Set1(short), Sub, CmpLt (signed), And, Or and
// MoveMask (two bits per 16-bit lane). The length of the run of plain units at p, in whole
// steps: a step with any other unit ends it.
template <typename Ops>
std::size_t SkipPlainUnits(const char16_t* p, std::size_t size) {
  using V = typename Ops::V;
  constexpr std::size_t kLanes = Ops::kLanes;
  constexpr std::size_t kRanges = sizeof kGraphemePlainRanges / sizeof kGraphemePlainRanges[0];
  constexpr std::uint32_t kAllLanes = kLanes == 16 ? 0xFFFFFFFFu : 0xFFFFu;
  // An unsigned range check with signed compares: u - first + 0x8000 < end - first + 0x8000,
  // both sides moved by 0x8000 so the unsigned order becomes the signed one.
  V bias[kRanges];
  V limit[kRanges];
  for (std::size_t r = 0; r < kRanges; ++r) {
    const GraphemePlainRange range = kGraphemePlainRanges[r];
    bias[r] = Ops::Set1(static_cast<short>(static_cast<std::uint16_t>(range.first ^ 0x8000u)));
    const unsigned length = static_cast<unsigned>(range.end - range.first);
    limit[r] = Ops::Set1(static_cast<short>(static_cast<std::uint16_t>(length ^ 0x8000u)));
  }
  std::size_t i = 0;
  for (; i + kGraphemeStep <= size; i += kGraphemeStep) {
    V plainStep = Ops::CmpEq(bias[0], bias[0]);
    for (std::size_t k = 0; k < kGraphemeStep; k += kLanes) {
      const V v = Ops::Load(p + i + k);
      V plain = Ops::CmpLt(Ops::Sub(v, bias[0]), limit[0]);
      for (std::size_t r = 1; r < kRanges; ++r) {
        plain = Ops::Or(plain, Ops::CmpLt(Ops::Sub(v, bias[r]), limit[r]));
      }
      plainStep = Ops::And(plainStep, plain);
    }
    if (Ops::MoveMask(plainStep) != kAllLanes) break;
  }
  return i;
}

// The AVX2 loop, built in its own file with AVX2 enabled where COUNTORA_AVX2_KERNELS; call it
// only where the processor runs Kernel::Avx2.
std::size_t SkipPlainUnitsAvx2(const char16_t* p, std::size_t size);

}  // namespace core::detail
