// The vector scan of the grapheme count, written once over the lane operations of
// core/simd_ops.h: it passes over runs of units in the plain ranges (ASCII, kana, kanji, the
// full-width forms, CR, LF and tab among them), where every unit starts a cluster but the LF of
// CR LF, and stops where the rules need the table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/decoder_common.h"
#include "core/grapheme_table.inc"

namespace core::detail {

inline constexpr std::size_t kGraphemePlainRangeCount =
    sizeof kGraphemePlainRanges / sizeof kGraphemePlainRanges[0];

// The range checks' constants, one vector of 16 lanes each (SSE2 reads the first 8): an
// unsigned range check with signed compares, u - first + 0x8000 < end - first + 0x8000, both
// sides moved by 0x8000 so the unsigned order becomes the signed one.
struct GraphemePlainChecks {
  alignas(32) char16_t bias[kGraphemePlainRangeCount][16] = {};
  alignas(32) char16_t limit[kGraphemePlainRangeCount][16] = {};
  constexpr GraphemePlainChecks() {
    for (std::size_t r = 0; r < kGraphemePlainRangeCount; ++r) {
      const GraphemePlainRange range = kGraphemePlainRanges[r];
      for (std::size_t lane = 0; lane < 16; ++lane) {
        bias[r][lane] = static_cast<char16_t>(range.first ^ 0x8000u);
        limit[r][lane] = static_cast<char16_t>((range.end - range.first) ^ 0x8000u);
      }
    }
  }
};
// Defined in grapheme_count.cpp and only declared here, so the scan's source cannot see the
// values: given them, GCC builds most of the twelve vectors again from immediates at every
// vector scanned, which costs more than the checks themselves.
extern const GraphemePlainChecks kGraphemePlainChecks;

// Ops provides: V, kLanes (8 or 16), Load, Sub, CmpLt (signed), Or and PackMask (one bit a
// 16-bit lane of two vectors). The length of the run of plain units at p, up to the first unit
// outside the ranges in the steps of two vectors it reads.
template <typename Ops>
std::size_t SkipPlainUnits(const char16_t* p, std::size_t size) {
  using V = typename Ops::V;
  constexpr std::size_t kLanes = Ops::kLanes;
  constexpr std::uint32_t kAllLanes = kLanes == 16 ? 0xFFFFFFFFu : 0xFFFFu;
  auto plainLanes = [](const V v) {
    const GraphemePlainChecks& c = kGraphemePlainChecks;
    V plain = Ops::CmpLt(Ops::Sub(v, Ops::Load(c.bias[0])), Ops::Load(c.limit[0]));
    for (std::size_t r = 1; r < kGraphemePlainRangeCount; ++r) {
      const V offset = Ops::Sub(v, Ops::Load(c.bias[r]));
      plain = Ops::Or(plain, Ops::CmpLt(offset, Ops::Load(c.limit[r])));
    }
    return plain;
  };
  std::size_t i = 0;
  for (; i + 2 * kLanes <= size; i += 2 * kLanes) {
    const std::uint32_t plain = Ops::PackMask(plainLanes(Ops::Load(p + i)), plainLanes(Ops::Load(p + i + kLanes)));
    if (plain != kAllLanes) return i + LowestSetBit(~plain);
  }
  return i;
}

// The AVX2 loop, built in its own file with AVX2 enabled where COUNTORA_AVX2_KERNELS; call it
// only where the processor runs Kernel::Avx2.
std::size_t SkipPlainUnitsAvx2(const char16_t* p, std::size_t size);

}  // namespace core::detail
