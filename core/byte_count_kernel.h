// The vector loop of the byte count: the ASCII run at the front of the input, with its spaces,
// tabs, NULs, CRs, LFs and CR LF pairs, a block of lanes at a time, written once over the lane
// operations of core/simd_ops.h.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

#include "core/byte_count.h"

namespace core::detail {

inline unsigned CountBits(std::uint32_t bits) {
  return static_cast<unsigned>(std::bitset<32>(bits).count());
}

inline unsigned LowestBit(std::uint32_t bits) {
  unsigned index = 0;
  while ((bits & 1u) == 0) {
    bits >>= 1;
    ++index;
  }
  return index;
}

// Counts whole blocks of ASCII bytes at the front of [in, stop) and the ASCII bytes of the
// block that ends the run; returns how many bytes it took (the rest goes to the scalar walk).
template <typename Ops>
std::size_t CountAsciiVector(const unsigned char* in, const unsigned char* stop, ByteTally& t,
                             bool& afterCr) {
  constexpr std::size_t kBytes = Ops::kByteLanes;
  using V = typename Ops::V;
  const V cr = Ops::Set1Bytes(0x0D);
  const V lf = Ops::Set1Bytes(0x0A);
  const V space = Ops::Set1Bytes(0x20);
  const V tab = Ops::Set1Bytes(0x09);
  const V zero = Ops::Zero();
  const unsigned char* p = in;
  while (static_cast<std::size_t>(stop - p) >= kBytes) {
    const V v = Ops::LoadBytes(p);
    const std::uint32_t high = Ops::MoveMask(v);
    const unsigned taken = high == 0 ? static_cast<unsigned>(kBytes) : LowestBit(high);
    if (taken == 0) break;
    // The lanes before the first byte of 0x80 or above.
    const std::uint32_t keep =
        taken == 32 ? 0xFFFFFFFFu : ((std::uint32_t{1} << taken) - 1);
    const std::uint32_t crs = Ops::MoveMask(Ops::CmpEqBytes(v, cr)) & keep;
    const std::uint32_t lfs = Ops::MoveMask(Ops::CmpEqBytes(v, lf)) & keep;
    if ((crs | lfs) != 0) {
      t.crs += CountBits(crs);
      t.lfs += CountBits(lfs);
      t.crlf += CountBits(lfs & ((crs << 1) | std::uint32_t{afterCr}));
    }
    afterCr = ((crs >> (taken - 1)) & 1u) != 0;
    t.spaces += CountBits(Ops::MoveMask(Ops::CmpEqBytes(v, space)) & keep);
    t.tabs += CountBits(Ops::MoveMask(Ops::CmpEqBytes(v, tab)) & keep);
    t.nuls += CountBits(Ops::MoveMask(Ops::CmpEqBytes(v, zero)) & keep);
    t.units += taken;
    t.singleByte += taken;
    p += taken;
    if (high != 0) break;
  }
  return static_cast<std::size_t>(p - in);
}

// The AVX2 loop, built in its own file with AVX2 enabled; call it only where Kernel::Avx2 is
// runnable (elsewhere it counts nothing and returns 0).
std::size_t CountAsciiAvx2(const unsigned char* in, const unsigned char* stop, ByteTally& t,
                           bool& afterCr);

}  // namespace core::detail
