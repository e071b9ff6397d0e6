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

// Spaces, tabs, NULs, CRs, LFs and CR LF pairs of whole vectors, added up in byte lanes and
// summed before a lane can reach 256. A pair is counted at its CR, with the byte after the
// vector read ahead, so a pair that the vector loop ends never waits for the walk.
template <typename Ops>
struct SpecialLanes {
  using V = typename Ops::V;
  V cr = Ops::Zero(), lf = Ops::Zero(), crlf = Ops::Zero();
  V space = Ops::Zero(), tab = Ops::Zero(), nul = Ops::Zero();

  // v: the bytes; next: the bytes one on.
  void Add(V v, V next) {
    const V isCr = Ops::CmpEqBytes(v, Ops::Set1Bytes(0x0D));
    cr = Ops::SubBytes(cr, isCr);
    lf = Ops::SubBytes(lf, Ops::CmpEqBytes(v, Ops::Set1Bytes(0x0A)));
    crlf = Ops::SubBytes(crlf, Ops::And(isCr, Ops::CmpEqBytes(next, Ops::Set1Bytes(0x0A))));
    space = Ops::SubBytes(space, Ops::CmpEqBytes(v, Ops::Set1Bytes(0x20)));
    tab = Ops::SubBytes(tab, Ops::CmpEqBytes(v, Ops::Set1Bytes(0x09)));
    nul = Ops::SubBytes(nul, Ops::CmpEqBytes(v, Ops::Zero()));
  }
  void Flush(ByteTally& t) {
    t.crs += Ops::SumBytes(cr);
    t.lfs += Ops::SumBytes(lf);
    t.crlf += Ops::SumBytes(crlf);
    t.spaces += Ops::SumBytes(space);
    t.tabs += Ops::SumBytes(tab);
    t.nuls += Ops::SumBytes(nul);
    *this = SpecialLanes();
  }
};

// Blocks of 64 bytes between two sums of the special lanes: each vector adds at most one to a
// lane, and a block has at most four vectors.
inline constexpr unsigned kBlocksPerSum = 63;

// Around a vector loop that counts pairs at their CR: a CR the walk saw last pairs with an LF at
// the loop's start, and the walk after the loop finds every pair counted.
struct CrAround {
  const unsigned char* start;
  bool before;
  void After(const unsigned char* in, ByteTally& t, bool& afterCr) const {
    if (in == start) return;
    if (before && *start == 0x0A) ++t.crlf;
    afterCr = false;
  }
};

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
                                           ByteTally& t, bool& afterCr, const std::uint8_t* cp932) {
  using V = typename Ops::V;
  constexpr std::size_t kBytes = Ops::kByteLanes;
  const CrAround around{in, afterCr};
  SpecialLanes<Ops> specials;
  unsigned blocks = 0;
  std::uint64_t carry = 0;
  while (end - in > 64) {
    if constexpr (!kShiftJis) {
      V threeByte = Ops::Zero();
      for (std::size_t k = 0; k < 64; k += kBytes) {
        threeByte = Ops::Or(threeByte, Ops::CmpEqBytes(Ops::LoadBytes(in + k),
                                                       Ops::Set1Bytes(static_cast<char>(0x8F))));
      }
      if (Ops::MoveMask(threeByte) != 0) break;
    }
    std::uint64_t takes = 0;      // leads that take the byte after them
    std::uint64_t check = 0;      // Shift_JIS: leads of holey rows before an ASCII trail
    std::uint64_t oneByte = 0;    // one byte in code page 932 unless taken as a trail
    std::uint64_t oneBytePair = 0;  // EUC-JP: 0x8E before half-width katakana
    std::uint64_t fullSpace = 0;  // 0x81 0x40, 0xA1 0xA1
    for (std::size_t k = 0; k < 64; k += kBytes) {
      const V v = Ops::LoadBytes(in + k);
      const V next = Ops::LoadBytes(in + k + 1);
      auto bits = [k](V x) { return static_cast<std::uint64_t>(Ops::MoveMask(x)) << k; };
      auto is = [](V x, unsigned char byte) { return Ops::CmpEqBytes(x, Ops::Set1Bytes(static_cast<char>(byte))); };
      const V ascii = Ops::CmpEqBytes(Ops::And(v, Ops::Set1Bytes(static_cast<char>(0x80))), Ops::Zero());
      const V nextHigh = Ops::CmpEqBytes(Ops::And(next, Ops::Set1Bytes(static_cast<char>(0x80))),
                                         Ops::Set1Bytes(static_cast<char>(0x80)));
      if constexpr (kShiftJis) {
        const V lead = Ops::Or(Ops::InRangeBytes(v, 0x81, 0x9F), Ops::InRangeBytes(v, 0xE0, 0xFC));
        const V nextAsciiTrail = Ops::InRangeBytes(next, 0x40, 0x7E);
        // 0x82, 0x84-0x88, 0x98, 0xEB, 0xEC, 0xEF, 0xFC (ByteCount.HoleyRowsAreTheListedOnes)
        V holey = Ops::Or(is(v, 0x82), Ops::InRangeBytes(v, 0x84, 0x88));
        holey = Ops::Or(holey, Ops::Or(is(v, 0x98), Ops::InRangeBytes(v, 0xEB, 0xEC)));
        holey = Ops::Or(holey, Ops::Or(is(v, 0xEF), is(v, 0xFC)));
        // A lead takes any byte of 0x80 and above, and an ASCII trail when its code is mapped.
        takes |= bits(Ops::And(lead, Ops::Or(nextHigh, Ops::AndNot(holey, nextAsciiTrail))));
        check |= bits(Ops::And(Ops::And(lead, holey), nextAsciiTrail));
        oneByte |= bits(Ops::Or(ascii, Ops::InRangeBytes(v, 0xA1, 0xDF)));
        fullSpace |= bits(Ops::And(is(v, 0x81), is(next, 0x40)));
      } else {
        // A row byte or 0x8E takes any byte of 0x80 and above, mapped or not.
        const V is8E = is(v, 0x8E);
        takes |= bits(Ops::And(Ops::Or(Ops::InRangeBytes(v, 0xA1, 0xFE), is8E), nextHigh));
        oneByte |= bits(ascii);
        oneBytePair |= bits(Ops::And(is8E, Ops::InRangeBytes(next, 0xA1, 0xDF)));
        fullSpace |= bits(Ops::And(is(v, 0xA1), is(next, 0xA1)));
      }
      specials.Add(v, next);
    }
    if constexpr (kShiftJis) {
      for (; check != 0; check &= check - 1) {
        unsigned bit = 0;
        while (((check >> bit) & 1u) == 0) ++bit;
        const unsigned lead = in[bit];
        const unsigned trail = in[bit + 1];
        const std::size_t index =
            static_cast<std::size_t>(lead - (lead < 0xA0 ? 0x81u : 0xC1u)) * 188u + (trail - 0x40u);
        if (((cp932[index / 8] >> (index % 8)) & 1u) != 0) takes |= std::uint64_t{1} << bit;
      }
    }
    const std::uint64_t trails = TrailsOf(takes, carry);
    const std::uint64_t pairs = takes & ~trails;
    t.units += 64 - Ops::Count64(trails);
    t.singleByte += Ops::Count64(oneByte & ~trails) + Ops::Count64(pairs & oneBytePair);
    t.fullSpaces += Ops::Count64(pairs & fullSpace);
    in += 64;
    if (++blocks == kBlocksPerSum) {
      specials.Flush(t);
      blocks = 0;
    }
  }
  specials.Flush(t);
  around.After(in, t, afterCr);
  // The trail of a pair that ends the last block belongs to that pair.
  if (carry != 0) ++in;
  return in;
}

// UTF-8, 64 bytes at a time while the blocks hold only ASCII and two- and three-byte sequences
// whose second byte needs no check of its own (no E0, ED or four-byte lead), each complete and
// well formed; returns where it stopped, always where a sequence starts (a sequence the last
// block began is left to the walk, and a block of any other kind too).
template <typename Ops>
const unsigned char* CountUtf8Blocks(const unsigned char* in, const unsigned char* end,
                                     ByteTally& t, bool& afterCr, bool& nonAscii) {
  using V = typename Ops::V;
  constexpr std::size_t kBytes = Ops::kByteLanes;
  const CrAround around{in, afterCr};
  const unsigned char* const start = in;
  SpecialLanes<Ops> specials;
  unsigned blocks = 0;
  std::uint64_t lead2 = 0, lead3 = 0, kana = 0, full = 0;  // of the block before
  while (end - in >= 66) {
    std::uint64_t cont = 0, two = 0, three = 0, oneByteKana = 0, fullSpace = 0;
    V other = Ops::Zero();
    V high = Ops::Zero();
    for (std::size_t k = 0; k < 64; k += kBytes) {
      const V v = Ops::LoadBytes(in + k);
      const V next = Ops::LoadBytes(in + k + 1);
      const V after = Ops::LoadBytes(in + k + 2);
      auto bits = [k](V x) { return static_cast<std::uint64_t>(Ops::MoveMask(x)) << k; };
      auto is = [](V x, unsigned char byte) { return Ops::CmpEqBytes(x, Ops::Set1Bytes(static_cast<char>(byte))); };
      const V isCont = Ops::InRangeBytes(v, 0x80, 0xBF);
      const V isTwo = Ops::InRangeBytes(v, 0xC2, 0xDF);
      const V isThree = Ops::Or(Ops::InRangeBytes(v, 0xE1, 0xEC), Ops::InRangeBytes(v, 0xEE, 0xEF));
      high = Ops::Or(high, v);
      other = Ops::Or(other, Ops::AndNot(Ops::Or(isCont, Ops::Or(isTwo, isThree)), v));
      cont |= bits(isCont);
      two |= bits(isTwo);
      three |= bits(isThree);
      // U+FF61-FF7F is EF BD A1-BF, U+FF80-FF9F EF BE 80-9F, U+3000 E3 80 80: each seen at
      // its lead.
      const V bd = Ops::And(is(next, 0xBD), Ops::InRangeBytes(after, 0xA1, 0xBF));
      const V be = Ops::And(is(next, 0xBE), Ops::InRangeBytes(after, 0x80, 0x9F));
      oneByteKana |= bits(Ops::And(is(v, 0xEF), Ops::Or(bd, be)));
      fullSpace |= bits(Ops::And(is(v, 0xE3), Ops::And(is(next, 0x80), is(after, 0x80))));
    }
    // Exactly the bytes the leads ask for are continuation bytes, and no other byte of 0x80 and
    // above is there (the sign bit of `other`).
    const std::uint64_t wanted = (two << 1) | (lead2 >> 63) | (three << 1) | (lead3 >> 63) |
                                 (three << 2) | (lead3 >> 62);
    if (Ops::MoveMask(other) != 0 || wanted != cont) break;
    for (std::size_t k = 0; k < 64; k += kBytes) {
      specials.Add(Ops::LoadBytes(in + k), Ops::LoadBytes(in + k + 1));
    }
    const std::uint64_t nonAsciiBytes = cont | two | three;
    t.units += 64 - Ops::Count64(cont);
    t.singleByte += 64 - Ops::Count64(nonAsciiBytes) + Ops::Count64(oneByteKana);
    t.fullSpaces += Ops::Count64(fullSpace);
    nonAscii = nonAscii || nonAsciiBytes != 0;
    lead2 = two;
    lead3 = three;
    kana = oneByteKana;
    full = fullSpace;
    in += 64;
    if (++blocks == kBlocksPerSum) {
      specials.Flush(t);
      blocks = 0;
    }
  }
  specials.Flush(t);
  if (in != start) {
    // A lead among the last two bytes: back to it, and take back what was counted at it.
    const bool lastOpens = ((lead2 | lead3) >> 63) != 0;
    const bool nextToLastOpens = ((lead3 >> 62) & 1u) != 0;
    if (lastOpens || nextToLastOpens) {
      const unsigned at = lastOpens ? 63 : 62;
      in -= 64 - at;
      t.units -= 1;
      t.singleByte -= (kana >> at) & 1u;
      t.fullSpaces -= (full >> at) & 1u;
    }
  }
  around.After(in, t, afterCr);
  return in;
}

// The AVX2 loop, built in its own file with AVX2 enabled; call it only where Kernel::Avx2 is
// runnable (elsewhere it counts nothing and returns 0).
std::size_t CountAsciiAvx2(const unsigned char* in, const unsigned char* stop, ByteTally& t,
                           bool& afterCr);
const unsigned char* CountShiftJisAvx2(const unsigned char* in, const unsigned char* end,
                                       ByteTally& t, bool& afterCr, const std::uint8_t* cp932);
const unsigned char* CountEucJpAvx2(const unsigned char* in, const unsigned char* end,
                                    ByteTally& t, bool& afterCr);
const unsigned char* CountUtf8Avx2(const unsigned char* in, const unsigned char* end, ByteTally& t,
                                   bool& afterCr, bool& nonAscii);

}  // namespace core::detail
