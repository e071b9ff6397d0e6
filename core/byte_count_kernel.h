// The vector loops of the byte count, written once over the lane operations of core/simd_ops.h:
// the ASCII run at the front of the input, and Shift_JIS and EUC-JP 64 bytes at a time.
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

// The bytes of 64 lanes, each kind as one bit per byte.
struct ByteMasks {
  std::uint64_t high = 0;  // 0x80 and above
  std::uint64_t lead = 0;  // Shift_JIS lead bytes; EUC-JP row bytes and 0x8E
  std::uint64_t kana = 0;  // 0xA1-0xDF
  std::uint64_t asciiTrail = 0;  // 0x40-0x7E (Shift_JIS)
  std::uint64_t holey = 0;       // Shift_JIS leads whose row lacks a code with an ASCII trail
  std::uint64_t first = 0;       // 0x81 (Shift_JIS) or 0xA1 (EUC-JP): a U+3000 starts so
  std::uint64_t second = 0;      // 0x40 (Shift_JIS) or 0xA1 (EUC-JP): and ends so
  std::uint64_t is8E = 0;
  std::uint64_t is8F = 0;
  std::uint64_t cr = 0, lf = 0, space = 0, tab = 0, nul = 0;
};

template <typename Ops, bool kShiftJis>
ByteMasks MasksOf(const unsigned char* p) {
  using V = typename Ops::V;
  constexpr std::size_t kBytes = Ops::kByteLanes;
  ByteMasks m;
  for (std::size_t k = 0; k < 64; k += kBytes) {
    const V v = Ops::LoadBytes(p + k);
    auto bits = [k](V x) { return static_cast<std::uint64_t>(Ops::MoveMask(x)) << k; };
    m.high |= bits(v);
    m.kana |= bits(Ops::InRangeBytes(v, 0xA1, 0xDF));
    if constexpr (kShiftJis) {
      m.lead |= bits(Ops::Or(Ops::InRangeBytes(v, 0x81, 0x9F), Ops::InRangeBytes(v, 0xE0, 0xFC)));
      m.asciiTrail |= bits(Ops::InRangeBytes(v, 0x40, 0x7E));
      // 0x82, 0x84-0x88, 0x98, 0xEB, 0xEC, 0xEF, 0xFC (ByteCount.HoleyRowsAreTheListedOnes)
      V holey = Ops::Or(Ops::CmpEqBytes(v, Ops::Set1Bytes(static_cast<char>(0x82))),
                        Ops::InRangeBytes(v, 0x84, 0x88));
      holey = Ops::Or(holey, Ops::CmpEqBytes(v, Ops::Set1Bytes(static_cast<char>(0x98))));
      holey = Ops::Or(holey, Ops::InRangeBytes(v, 0xEB, 0xEC));
      holey = Ops::Or(holey, Ops::CmpEqBytes(v, Ops::Set1Bytes(static_cast<char>(0xEF))));
      holey = Ops::Or(holey, Ops::CmpEqBytes(v, Ops::Set1Bytes(static_cast<char>(0xFC))));
      m.holey |= bits(holey);
      m.first |= bits(Ops::CmpEqBytes(v, Ops::Set1Bytes(static_cast<char>(0x81))));
      m.second |= bits(Ops::CmpEqBytes(v, Ops::Set1Bytes(0x40)));
    } else {
      const V is8E = Ops::CmpEqBytes(v, Ops::Set1Bytes(static_cast<char>(0x8E)));
      m.lead |= bits(Ops::Or(Ops::InRangeBytes(v, 0xA1, 0xFE), is8E));
      m.is8E |= bits(is8E);
      m.is8F |= bits(Ops::CmpEqBytes(v, Ops::Set1Bytes(static_cast<char>(0x8F))));
      m.first |= bits(Ops::CmpEqBytes(v, Ops::Set1Bytes(static_cast<char>(0xA1))));
      m.second = m.first;
    }
    m.cr |= bits(Ops::CmpEqBytes(v, Ops::Set1Bytes(0x0D)));
    m.lf |= bits(Ops::CmpEqBytes(v, Ops::Set1Bytes(0x0A)));
    m.space |= bits(Ops::CmpEqBytes(v, Ops::Set1Bytes(0x20)));
    m.tab |= bits(Ops::CmpEqBytes(v, Ops::Set1Bytes(0x09)));
    m.nul |= bits(Ops::CmpEqBytes(v, Ops::Zero()));
  }
  return m;
}

// The bytes taken as trails, from the leads that take the byte after them: a lead taken as a
// trail takes nothing, so in a run of such leads every other byte is a trail (the carry of a
// run of escapes, added across the run). `carry` in and out: the block's first byte is a trail.
inline std::uint64_t TrailsOf(std::uint64_t takes, std::uint64_t& carry) {
  constexpr std::uint64_t kEven = 0x5555555555555555ull;
  const std::uint64_t starts = takes & ~carry;
  const std::uint64_t follows = (starts << 1) | carry;
  const std::uint64_t oddStarts = starts & ~kEven & ~follows;
  const std::uint64_t sum = oddStarts + starts;
  carry = sum < starts ? 1 : 0;  // the last run takes the next block's first byte
  return (kEven ^ (sum << 1)) & follows;
}

// Shift_JIS or EUC-JP, 64 bytes at a time while a byte past the block can be read; returns
// where it stopped, always where a sequence starts. EUC-JP stops before a block with 0x8F (its
// three-byte codes are left to the walk). `cp932` is the bitmap of mapped Shift_JIS codes.
template <typename Ops, bool kShiftJis>
const unsigned char* CountDoubleByteBlocks(const unsigned char* in, const unsigned char* end,
                                           ByteTally& t, bool& afterCr, bool& nonAscii,
                                           const std::uint8_t* cp932) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  std::uint64_t carry = 0;
  while (end - in > 64) {
    const ByteMasks m = MasksOf<Ops, kShiftJis>(in);
    if (!kShiftJis && m.is8F != 0) break;
    const unsigned after = in[64];
    const std::uint64_t nextHigh = (m.high >> 1) | (after >= 0x80 ? kTop : 0);
    const std::uint64_t nextSecond =
        (m.second >> 1) | (after == (kShiftJis ? 0x40u : 0xA1u) ? kTop : 0);
    std::uint64_t takes = 0;
    std::uint64_t nextKana = 0;
    if constexpr (kShiftJis) {
      // A lead takes any byte of 0x80 and above, and an ASCII trail when its code is mapped.
      const std::uint64_t nextAsciiTrail =
          (m.asciiTrail >> 1) | ((after - 0x40u) < 0x3Fu ? kTop : 0);
      takes = m.lead & (nextHigh | (nextAsciiTrail & ~m.holey));
      for (std::uint64_t check = m.lead & nextAsciiTrail & m.holey; check != 0; check &= check - 1) {
        unsigned bit = 0;
        while (((check >> bit) & 1u) == 0) ++bit;
        const unsigned lead = in[bit];
        const unsigned trail = in[bit + 1];
        const std::size_t index =
            static_cast<std::size_t>(lead - (lead < 0xA0 ? 0x81u : 0xC1u)) * 188u + (trail - 0x40u);
        if (((cp932[index / 8] >> (index % 8)) & 1u) != 0) takes |= std::uint64_t{1} << bit;
      }
    } else {
      // A row byte or 0x8E takes any byte of 0x80 and above, mapped or not.
      takes = m.lead & nextHigh;
      nextKana = (m.kana >> 1) | ((after - 0xA1u) < 0x3Fu ? kTop : 0);
    }
    const std::uint64_t trails = TrailsOf(takes, carry);
    const std::uint64_t pairs = takes & ~trails;
    t.units += 64 - Ops::Count64(trails);
    t.singleByte += Ops::Count64(~m.high & ~trails);
    if constexpr (kShiftJis) {
      t.singleByte += Ops::Count64(m.kana & ~trails);
    } else {
      t.singleByte += Ops::Count64(pairs & m.is8E & nextKana);
    }
    t.fullSpaces += Ops::Count64(pairs & m.first & nextSecond);
    if ((m.cr | m.lf) != 0) {
      t.crs += Ops::Count64(m.cr);
      t.lfs += Ops::Count64(m.lf);
      t.crlf += Ops::Count64(m.lf & ((m.cr << 1) | std::uint64_t{afterCr}));
    }
    afterCr = (m.cr >> 63) != 0;
    t.spaces += Ops::Count64(m.space);
    t.tabs += Ops::Count64(m.tab);
    t.nuls += Ops::Count64(m.nul);
    nonAscii = nonAscii || m.high != 0;
    in += 64;
  }
  // The trail of a pair that ends the last block belongs to that pair.
  if (carry != 0) {
    ++in;
    afterCr = false;
  }
  return in;
}

// What a UTF-8 block holds, one bit per byte; the vector loop takes the blocks of two- and
// three-byte sequences whose second byte needs no check of its own (no E0, ED or four-byte
// lead), and leaves the rest to the walk.
struct Utf8Masks {
  std::uint64_t high = 0, cont = 0, lead2 = 0, lead3 = 0;
  std::uint64_t isE3 = 0, is80 = 0, isEF = 0, isBD = 0, isBE = 0, a1ToBf = 0, to9F = 0;
  std::uint64_t cr = 0, lf = 0, space = 0, tab = 0, nul = 0;
};

template <typename Ops>
Utf8Masks Utf8MasksOf(const unsigned char* p) {
  using V = typename Ops::V;
  constexpr std::size_t kBytes = Ops::kByteLanes;
  Utf8Masks m;
  for (std::size_t k = 0; k < 64; k += kBytes) {
    const V v = Ops::LoadBytes(p + k);
    auto bits = [k](V x) { return static_cast<std::uint64_t>(Ops::MoveMask(x)) << k; };
    auto is = [&v](unsigned char byte) { return Ops::CmpEqBytes(v, Ops::Set1Bytes(static_cast<char>(byte))); };
    m.high |= bits(v);
    m.cont |= bits(Ops::InRangeBytes(v, 0x80, 0xBF));
    m.lead2 |= bits(Ops::InRangeBytes(v, 0xC2, 0xDF));
    m.lead3 |= bits(Ops::Or(Ops::InRangeBytes(v, 0xE1, 0xEC), Ops::InRangeBytes(v, 0xEE, 0xEF)));
    m.isE3 |= bits(is(0xE3));
    m.is80 |= bits(is(0x80));
    m.isEF |= bits(is(0xEF));
    m.isBD |= bits(is(0xBD));
    m.isBE |= bits(is(0xBE));
    m.a1ToBf |= bits(Ops::InRangeBytes(v, 0xA1, 0xBF));
    m.to9F |= bits(Ops::InRangeBytes(v, 0x80, 0x9F));
    m.cr |= bits(is(0x0D));
    m.lf |= bits(is(0x0A));
    m.space |= bits(is(0x20));
    m.tab |= bits(is(0x09));
    m.nul |= bits(Ops::CmpEqBytes(v, Ops::Zero()));
  }
  return m;
}

// x moved k bytes on, its first bytes from the block before.
inline std::uint64_t After(std::uint64_t x, std::uint64_t before, unsigned k) {
  return (x << k) | (before >> (64 - k));
}

// UTF-8, 64 bytes at a time while the blocks are of the kind above; returns where it stopped,
// always where a sequence starts (a sequence the last block began is left to the walk).
template <typename Ops>
const unsigned char* CountUtf8Blocks(const unsigned char* in, const unsigned char* end,
                                     ByteTally& t, bool& afterCr, bool& nonAscii) {
  const unsigned char* const start = in;
  Utf8Masks before;
  while (end - in >= 64) {
    const Utf8Masks m = Utf8MasksOf<Ops>(in);
    const std::uint64_t other = m.high & ~m.cont & ~m.lead2 & ~m.lead3;
    // Exactly the bytes the leads ask for are continuation bytes.
    const std::uint64_t wanted =
        After(m.lead2, before.lead2, 1) | After(m.lead3, before.lead3, 1) | After(m.lead3, before.lead3, 2);
    if (other != 0 || wanted != m.cont) break;
    t.units += 64 - Ops::Count64(m.cont);
    // U+FF61-FF7F is EF BD A1-BF, U+FF80-FF9F EF BE 80-9F, U+3000 E3 80 80: each seen at its
    // third byte.
    const std::uint64_t third = After(m.isEF, before.isEF, 2);
    const std::uint64_t kana = third & ((After(m.isBD, before.isBD, 1) & m.a1ToBf) |
                                        (After(m.isBE, before.isBE, 1) & m.to9F));
    const std::uint64_t full = After(m.isE3, before.isE3, 2) & After(m.is80, before.is80, 1) & m.is80;
    t.singleByte += Ops::Count64(~m.high) + Ops::Count64(kana);
    t.fullSpaces += Ops::Count64(full);
    if ((m.cr | m.lf) != 0) {
      t.crs += Ops::Count64(m.cr);
      t.lfs += Ops::Count64(m.lf);
      t.crlf += Ops::Count64(m.lf & ((m.cr << 1) | std::uint64_t{afterCr}));
    }
    afterCr = (m.cr >> 63) != 0;
    t.spaces += Ops::Count64(m.space);
    t.tabs += Ops::Count64(m.tab);
    t.nuls += Ops::Count64(m.nul);
    nonAscii = nonAscii || m.high != 0;
    before = m;
    in += 64;
  }
  if (in != start) {
    // A lead among the last two bytes: back to it, and take back its unit.
    const bool lastOpens = ((before.lead2 | before.lead3) >> 63) != 0;
    const bool nextToLastOpens = ((before.lead3 >> 62) & 1u) != 0;
    if (lastOpens || nextToLastOpens) {
      in -= lastOpens ? 1 : 2;
      t.units -= 1;
    }
  }
  return in;
}

// The AVX2 loop, built in its own file with AVX2 enabled; call it only where Kernel::Avx2 is
// runnable (elsewhere it counts nothing and returns 0).
std::size_t CountAsciiAvx2(const unsigned char* in, const unsigned char* stop, ByteTally& t,
                           bool& afterCr);
const unsigned char* CountShiftJisAvx2(const unsigned char* in, const unsigned char* end,
                                       ByteTally& t, bool& afterCr, bool& nonAscii,
                                       const std::uint8_t* cp932);
const unsigned char* CountEucJpAvx2(const unsigned char* in, const unsigned char* end,
                                    ByteTally& t, bool& afterCr, bool& nonAscii);
const unsigned char* CountUtf8Avx2(const unsigned char* in, const unsigned char* end, ByteTally& t,
                                   bool& afterCr, bool& nonAscii);

}  // namespace core::detail
