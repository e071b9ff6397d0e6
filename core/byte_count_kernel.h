// The vector loops of the byte count, written once over the lane operations of core/simd_ops.h:
// the ASCII run at the front of the input, and Shift_JIS, EUC-JP and UTF-8 64 bytes at a time.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>

#include "core/byte_count.h"

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

namespace core::detail {

inline unsigned CountBits(std::uint32_t bits) {
  return static_cast<unsigned>(std::bitset<32>(bits).count());
}

// The lowest set bit's index; bits is not 0.
inline unsigned LowestBit64(std::uint64_t bits) {
#if defined(_MSC_VER) && !defined(__clang__)
  unsigned long index = 0;
  _BitScanForward64(&index, bits);
  return static_cast<unsigned>(index);
#else
  return static_cast<unsigned>(__builtin_ctzll(bits));
#endif
}

inline unsigned LowestBit(std::uint32_t bits) { return LowestBit64(bits); }

// The byte constants of the vector loops, a vector of 64 each (narrower sets read the front), named
// by their values. Defined in byte_count.cpp and only declared here, so the loops' sources
// cannot see the values: given them, GCC builds the vectors again from immediates at every
// block, which costs more than the compares they feed.
enum ByteConstant : std::size_t {
  k01, k04, k09, k0A, k0D, k1C, k1E, k20, k3E, k40, k5D, k60, k70, k75, k80, k81, k82, k84, k8E,
  k8F, k90, k98, k9F, kA0, kA1, kBD, kBE, kC0, kE0, kE3, kEB, kED, kEF, kF0, kF4, kFC, kFE, kFF,
  k0F, kByteConstantCount
};
struct ByteConstants {
  alignas(64) unsigned char lanes[kByteConstantCount][64] = {};
  // Nibble tables: 16 bytes, repeated in each 128-bit lane of the widest vector.
  alignas(64) unsigned char sjisHigh[64] = {};
  alignas(64) unsigned char sjisLow[64] = {};
  alignas(64) unsigned char utf8High[64] = {};
  alignas(64) unsigned char utf8Low[64] = {};
  constexpr ByteConstants() {
    constexpr unsigned char kValues[kByteConstantCount] = {
        0x01, 0x04, 0x09, 0x0A, 0x0D, 0x1C, 0x1E, 0x20, 0x3E, 0x40, 0x5D, 0x60, 0x70, 0x75, 0x80, 0x81,
        0x82, 0x84, 0x8E, 0x8F, 0x90, 0x98, 0x9F, 0xA0, 0xA1, 0xBD, 0xBE, 0xC0, 0xE0, 0xE3, 0xEB, 0xED,
        0xEF, 0xF0, 0xF4, 0xFC, 0xFE, 0xFF, 0x0F};
    for (std::size_t c = 0; c < kByteConstantCount; ++c) {
      for (unsigned char& lane : lanes[c]) lane = kValues[c];
    }
    // What a Shift_JIS byte is, from its two nibbles where the processor has a byte shuffle:
    // the bits that the high nibble's entry and the low nibble's share. A lead of a holey row
    // (82, 84-88, 98, EB, EC, EF, FC) in bits 0-3: bit 0 with 8x, 1 with 9x, 2 with Ex, 3 with
    // Fx. A lead (81-9F, E0-FC) in bits 4-6: bit 4 with 8x but 80, 5 with 9x and Ex, 6 with
    // F0-FC.
    for (unsigned lo = 0; lo < 16; ++lo) {
      unsigned bits = (lo != 0 ? 0x10u : 0u) | 0x20u | (lo <= 0xC ? 0x40u : 0u);
      if (lo == 2 || (lo >= 4 && lo <= 8)) bits |= 0x01;
      if (lo == 8) bits |= 0x02;
      if (lo == 0xB || lo == 0xC || lo == 0xF) bits |= 0x04;
      if (lo == 0xC) bits |= 0x08;
      Repeat(sjisLow, lo, bits);
    }
    const unsigned char high[4][2] = {{0x8, 0x11}, {0x9, 0x22}, {0xE, 0x24}, {0xF, 0x48}};
    for (const auto& entry : high) Repeat(sjisHigh, entry[0], entry[1]);
    // The UTF-8 bytes that the vector loop leaves to its exact pass, the same way: NUL and tab
    // (bit 0), C0 and C1 (bit 1), E0 and ED (bit 2), F0-FF (bit 3), EF (bit 4, in the low
    // nibble's entry alone, so that the AVX-512 loop of plain blocks can leave it out).
    const unsigned char utf8[][2] = {{0x0, 0x01}, {0xC, 0x02}, {0xE, 0x14}, {0xF, 0x08}};
    for (const auto& entry : utf8) Repeat(utf8High, entry[0], entry[1]);
    for (unsigned lo = 0; lo < 16; ++lo) {
      unsigned bits = 0x08;
      if (lo == 0x0 || lo == 0x9) bits |= 0x01;
      if (lo == 0x0 || lo == 0x1) bits |= 0x02;
      if (lo == 0x0 || lo == 0xD) bits |= 0x04;
      if (lo == 0xF) bits |= 0x10;
      Repeat(utf8Low, lo, bits);
    }
  }
  static constexpr void Repeat(unsigned char (&table)[64], unsigned index, unsigned value) {
    for (unsigned lane = 0; lane < 64; lane += 16) table[lane + index] = static_cast<unsigned char>(value);
  }
};
extern const ByteConstants kByteConstants;

template <typename Ops>
typename Ops::V Constant(ByteConstant c) {
  return Ops::LoadBytes(kByteConstants.lanes[c]);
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
      t.breaks += CountBits(crs) + CountBits(lfs);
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

// Blocks of 64 bytes between two sums of the vector loops' byte lanes: each vector adds at most
// one to a lane, and a block has at most four vectors.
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
// Spaces, tabs, NULs, CR and LF bytes and CR LF pairs are added up in byte lanes; a pair is
// counted at its CR, with the byte after the vector read ahead, so a pair that the loop ends
// never waits for the walk. nonAscii is set when a block held a byte of 0x80 or above.
template <typename Ops, bool kShiftJis>
const unsigned char* CountDoubleByteBlocks(const unsigned char* in, const unsigned char* end,
                                           ByteTally& t, bool& afterCr, bool& nonAscii,
                                           const std::uint8_t* cp932) {
  using V = typename Ops::V;
  constexpr std::size_t kBytes = Ops::kByteLanes;
  auto set = [](ByteConstant c) { return Constant<Ops>(c); };
  auto is = [&](V x, ByteConstant c) { return Ops::CmpEqBytes(x, set(c)); };
  // lo <= x <= lo + span, unsigned.
  auto inRange = [&](V x, ByteConstant lo, ByteConstant span) {
    const V shifted = Ops::SubBytes(x, set(lo));
    return Ops::CmpEqBytes(Ops::MinBytes(shifted, set(span)), shifted);
  };
  const CrAround around{in, afterCr};
  V breaks = Ops::Zero(), crlf = Ops::Zero(), space = Ops::Zero(), tab = Ops::Zero(), nul = Ops::Zero();
  V highBytes = Ops::Zero();  // the sign bits of every byte taken
  auto flush = [&] {
    t.breaks += Ops::SumBytes(breaks);
    t.crlf += Ops::SumBytes(crlf);
    t.spaces += Ops::SumBytes(space);
    t.tabs += Ops::SumBytes(tab);
    t.nuls += Ops::SumBytes(nul);
    breaks = crlf = space = tab = nul = Ops::Zero();
  };
  unsigned blocks = 0;
  std::uint64_t carry = 0;
  std::uint64_t units = 0, singles = 0, fullSpaces = 0;
  while (end - in > 64) {
    if constexpr (!kShiftJis) {
      V threeByte = Ops::Zero();
      for (std::size_t k = 0; k < 64; k += kBytes) threeByte = Ops::Or(threeByte, is(Ops::LoadBytes(in + k), k8F));
      if (Ops::MoveMask(threeByte) != 0) break;
    }
    std::uint64_t takes = 0;        // leads that take the byte after them
    std::uint64_t check = 0;        // Shift_JIS: leads of holey rows before an ASCII trail
    std::uint64_t oneByte = 0;      // one byte in code page 932 unless taken as a trail
    std::uint64_t oneBytePair = 0;  // EUC-JP: 0x8E before half-width katakana
    std::uint64_t fullSpace = 0;    // 0x81 0x40, 0xA1 0xA1
    for (std::size_t k = 0; k < 64; k += kBytes) {
      const V v = Ops::LoadBytes(in + k);
      const V next = Ops::LoadBytes(in + k + 1);
      highBytes = Ops::Or(highBytes, v);
      auto bits = [k](V x) { return static_cast<std::uint64_t>(Ops::MoveMask(x)) << k; };
      const V ascii = Ops::CmpGtBytes(v, set(kFF));           // signed: 0x00-0x7F
      const V nextHigh = Ops::CmpGtBytes(Ops::Zero(), next);  // 0x80-0xFF
      if constexpr (kShiftJis) {
        const V nextAsciiTrail = inRange(next, k40, k3E);  // 40-7E
        // A lead takes any byte of 0x80 and above, and an ASCII trail when its code is mapped.
        if constexpr (Ops::kHasShuffle) {
          const V high = Ops::And(Ops::ShiftRight16(v, 4), set(k0F));
          const V what = Ops::And(Ops::Shuffle(Ops::LoadBytes(kByteConstants.sjisHigh), high),
                                  Ops::Shuffle(Ops::LoadBytes(kByteConstants.sjisLow), Ops::And(v, set(k0F))));
          const V notLead = Ops::CmpEqBytes(Ops::And(what, set(k70)), Ops::Zero());
          const V notHoley = Ops::CmpEqBytes(Ops::And(what, set(k0F)), Ops::Zero());
          takes |= bits(Ops::AndNot(notLead, Ops::Or(nextHigh, Ops::And(notHoley, nextAsciiTrail))));
          check |= bits(Ops::AndNot(notLead, Ops::AndNot(notHoley, nextAsciiTrail)));
        } else {
          const V lead = Ops::Or(inRange(v, k81, k1E), inRange(v, kE0, k1C));  // 81-9F, E0-FC
          // 0x82, 0x84-0x88, 0x98, 0xEB, 0xEC, 0xEF, 0xFC (ByteCount.HoleyRowsAreTheListedOnes)
          const V holey = Ops::Or(Ops::Or(Ops::Or(is(v, k82), inRange(v, k84, k04)), Ops::Or(is(v, k98), inRange(v, kEB, k01))),
                                  Ops::Or(is(v, kEF), is(v, kFC)));
          takes |= bits(Ops::And(lead, Ops::Or(nextHigh, Ops::AndNot(holey, nextAsciiTrail))));
          check |= bits(Ops::And(Ops::And(lead, holey), nextAsciiTrail));
        }
        oneByte |= bits(Ops::Or(ascii, inRange(v, kA1, k3E)));  // and A1-DF
        fullSpace |= bits(Ops::And(is(v, k81), is(next, k40)));
      } else {
        // A row byte or 0x8E takes any byte of 0x80 and above, mapped or not.
        const V is8E = is(v, k8E);
        takes |= bits(Ops::And(Ops::Or(inRange(v, kA1, k5D), is8E), nextHigh));  // A1-FE
        oneByte |= bits(ascii);
        oneBytePair |= bits(Ops::And(is8E, inRange(next, kA1, k3E)));  // A1-DF
        fullSpace |= bits(Ops::And(is(v, kA1), is(next, kA1)));
      }
      const V isCr = is(v, k0D);
      const V isLf = is(v, k0A);
      breaks = Ops::SubBytes(Ops::SubBytes(breaks, isCr), isLf);
      crlf = Ops::SubBytes(crlf, Ops::And(isCr, is(next, k0A)));
      space = Ops::SubBytes(space, is(v, k20));
      tab = Ops::SubBytes(tab, is(v, k09));
      nul = Ops::SubBytes(nul, Ops::CmpEqBytes(v, Ops::Zero()));
    }
    if constexpr (kShiftJis) {
      for (; check != 0; check &= check - 1) {
        const unsigned bit = LowestBit64(check);
        const unsigned lead = in[bit];
        const unsigned trail = in[bit + 1];
        const std::size_t index =
            static_cast<std::size_t>(lead - (lead < 0xA0 ? 0x81u : 0xC1u)) * 188u + (trail - 0x40u);
        if (((cp932[index / 8] >> (index % 8)) & 1u) != 0) takes |= std::uint64_t{1} << bit;
      }
    }
    const std::uint64_t trails = TrailsOf(takes, carry);
    const std::uint64_t pairs = takes & ~trails;
    units += 64 - Ops::Count64(trails);
    singles += Ops::Count64(oneByte & ~trails) + Ops::Count64(pairs & oneBytePair);
    fullSpaces += Ops::Count64(pairs & fullSpace);
    in += 64;
    if (++blocks == kBlocksPerSum) {
      flush();
      blocks = 0;
    }
  }
  flush();
  t.units += units;
  t.singleByte += singles;
  t.fullSpaces += fullSpaces;
  nonAscii = nonAscii || Ops::MoveMask(highBytes) != 0;
  around.After(in, t, afterCr);
  // The trail of a pair that ends the last block belongs to that pair.
  if (carry != 0) ++in;
  return in;
}

// The end of whole blocks of well-formed UTF-8 from start to in (not start), which counted
// `units` units and `singles` one-byte units: a sequence the last block began goes back to its
// lead, and its unit is taken back. Adds the two figures and returns where the count ends.
inline const unsigned char* EndUtf8Blocks(const unsigned char* start, const unsigned char* in, std::uint64_t units,
                                          std::uint64_t singles, ByteTally& t, bool& afterCr, bool& nonAscii) {
  auto bytes = static_cast<std::uint64_t>(in - start);
  const std::size_t cut = in[-1] >= 0xC0 ? 1 : in[-2] >= 0xE0 ? 2 : in[-3] >= 0xF0 ? 3 : 0;
  if (cut != 0) {
    in -= cut;
    units -= in[0] >= 0xF0 ? 2 : 1;
    bytes -= cut;
  }
  t.units += units;
  t.singleByte += singles;
  // Every byte of 0x80 or above left is in a whole sequence, which has no more than one
  // one-byte unit in its two or more bytes.
  nonAscii = nonAscii || singles < bytes;
  afterCr = in[-1] == 0x0D;
  return in;
}

// UTF-8, 64 bytes at a time while the blocks are well formed; returns where it stopped, always
// where a sequence starts: before the first block with a malformed sequence, which is left to
// the walk, or before a sequence that the last block cut.
//
// Each byte is checked against the three before it (carried from block to block in registers):
// exactly the bytes that the leads ask for are continuation bytes, no byte is C0, C1 or F5-FF,
// and the byte after E0, ED, F0 or F4 lies in that lead's narrower range (those leads are rare,
// so their check runs only in a block that has one). A block is counted once it has passed.
// One-byte katakana and U+3000 are seen at their last byte, so a sequence that the block's end
// cuts has counted nothing but its lead; they too are rare, and looked for only in a block
// that may hold one. With a byte shuffle, one lookup of each byte's nibbles finds the blocks
// with any of the rare bytes, and tabs and NULs are counted in those blocks alone.
template <typename Ops>
const unsigned char* CountUtf8Blocks(const unsigned char* in, const unsigned char* end,
                                     ByteTally& t, bool& afterCr, bool& nonAscii) {
  using V = typename Ops::V;
  constexpr std::size_t kBytes = Ops::kByteLanes;
  constexpr std::size_t kVectors = 64 / kBytes;
  constexpr std::uint64_t kAllLanes = kBytes == 64 ? ~0ull : (1ull << kBytes) - 1;
  const unsigned char* const start = in;
  auto set = [](ByteConstant c) { return Constant<Ops>(c); };
  auto is = [&](V x, ByteConstant c) { return Ops::CmpEqBytes(x, set(c)); };
  auto back = [](V v, V prev, int n) {
    return n == 1 ? Ops::template PrevBytes<1>(v, prev)
                  : n == 2 ? Ops::template PrevBytes<2>(v, prev) : Ops::template PrevBytes<3>(v, prev);
  };
  // What came before the first block: nothing pending, and a CR if the walk ended on one.
  unsigned char tail[kBytes] = {};
  tail[kBytes - 1] = afterCr ? 0x0D : 0x00;
  V before = Ops::LoadBytes(tail);
  // Lane counts since the last sum: continuation bytes, one-byte units, U+3000, spaces, tabs,
  // NULs, CR and LF bytes, CR LF pairs.
  V cont = Ops::Zero(), single = Ops::Zero(), full = Ops::Zero(), space = Ops::Zero();
  V tab = Ops::Zero(), nul = Ops::Zero(), breaks = Ops::Zero(), crlf = Ops::Zero();
  std::uint64_t conts = 0, singles = 0, fourByte = 0;
  auto flush = [&] {
    conts += Ops::SumBytes(cont);
    singles += Ops::SumBytes(single);
    t.fullSpaces += Ops::SumBytes(full);
    t.spaces += Ops::SumBytes(space);
    t.tabs += Ops::SumBytes(tab);
    t.nuls += Ops::SumBytes(nul);
    t.breaks += Ops::SumBytes(breaks);
    t.crlf += Ops::SumBytes(crlf);
    cont = single = full = space = tab = nul = breaks = crlf = Ops::Zero();
  };
  // The constants of every block, loaded once: as far as the compiler knows, the tallies' stores
  // may change the table, so it would load them again at each block.
  const V cC0 = set(kC0), c40 = set(k40), c60 = set(k60), c70 = set(k70), c80 = set(k80);
  const V cFF = set(kFF), c0A = set(k0A), c0D = set(k0D), c20 = set(k20), c0F = set(k0F);
  const V rareHigh = Ops::LoadBytes(kByteConstants.utf8High), rareLow = Ops::LoadBytes(kByteConstants.utf8Low);
  unsigned blocks = 0;
  bool rareLast = false;
  while (end - in >= 64) {
    V v[kVectors];
    for (std::size_t k = 0; k < kVectors; ++k) v[k] = Ops::LoadBytes(in + k * kBytes);
    auto prevOf = [&](std::size_t k) { return k == 0 ? before : v[k - 1]; };
    V bad = Ops::Zero(), rare = Ops::Zero();
    for (std::size_t k = 0; k < kVectors; ++k) {
      const V prev = prevOf(k);
      // In the sign bits: a continuation byte (80-BF), and a lead one, two or three bytes back
      // that asks for one here.
      const V isCont = Ops::CmpGtBytes(cC0, v[k]);
      const V wanted = Ops::Or(Ops::Or(Ops::SubSatBytes(back(v[k], prev, 1), c40),
                                       Ops::SubSatBytes(back(v[k], prev, 2), c60)),
                               Ops::SubSatBytes(back(v[k], prev, 3), c70));
      bad = Ops::Or(bad, Ops::Xor(isCont, wanted));
      if constexpr (Ops::kHasShuffle) {
        // The bytes of utf8High/utf8Low, and 80 after 80 (where U+3000 may end): nonzero lanes.
        const V high = Ops::And(Ops::ShiftRight16(v[k], 4), c0F);
        rare = Ops::Or(rare, Ops::And(Ops::Shuffle(rareHigh, high), Ops::Shuffle(rareLow, Ops::And(v[k], c0F))));
        rare = Ops::Or(rare, Ops::And(Ops::CmpEqBytes(back(v[k], prev, 1), c80), Ops::CmpEqBytes(v[k], c80)));
      } else {
        // C0, C1, E0, ED and F0-FF: sign bits.
        rare = Ops::Or(rare, Ops::Or(Ops::Or(Ops::SubSatBytes(v[k], set(k70)),
                                             is(Ops::And(v[k], set(kFE)), kC0)),
                                     Ops::Or(is(v[k], kE0), is(v[k], kED))));
      }
    }
    std::uint64_t badBits = Ops::MoveMask(bad);
    unsigned fours = 0;
    // The block before may have ended on one of the rare leads, whose second byte is here (or,
    // with the shuffle, on EF and a byte, a one-byte katakana's first two).
    const bool rareBefore = rareLast;
    const unsigned last = in[63];
    rareLast = last == 0xE0 || last == 0xED || last >= 0xF0;
    if constexpr (Ops::kHasShuffle) rareLast = rareLast || last == 0xEF || in[62] == 0xEF;
    const bool exact = rareBefore || (Ops::kHasShuffle ? Ops::MoveMask(Ops::CmpEqBytes(rare, Ops::Zero())) != kAllLanes
                                                       : Ops::MoveMask(rare) != 0);
    if (badBits == 0 && exact) {
      // A byte of 0x80 or above after a lead is a continuation byte here, so the signed
      // compares hold.
      V narrow = Ops::Zero();
      for (std::size_t k = 0; k < kVectors; ++k) {
        const V p1 = back(v[k], prevOf(k), 1);
        const V below = Ops::Or(Ops::And(is(p1, kE0), Ops::CmpGtBytes(set(kA0), v[k])),
                                Ops::And(is(p1, kF0), Ops::CmpGtBytes(set(k90), v[k])));
        const V above = Ops::Or(Ops::And(is(p1, kED), Ops::CmpGtBytes(v[k], set(k9F))),
                                Ops::And(is(p1, kF4), Ops::CmpGtBytes(v[k], set(k8F))));
        const V never = Ops::Or(Ops::SubSatBytes(v[k], set(k75)),  // F5-FF
                                is(Ops::And(v[k], set(kFE)), kC0));
        narrow = Ops::Or(narrow, Ops::Or(never, Ops::Or(below, above)));
        fours += Ops::Count64(Ops::MoveMask(Ops::SubSatBytes(v[k], set(k70))));
      }
      badBits = Ops::MoveMask(narrow);
    }
    if (badBits != 0) break;
    fourByte += fours;  // a surrogate pair: one more unit
    V maybeRare = Ops::Zero();
    for (std::size_t k = 0; k < kVectors; ++k) {
      const V p1 = back(v[k], prevOf(k), 1);
      cont = Ops::SubBytes(cont, Ops::CmpGtBytes(cC0, v[k]));
      single = Ops::SubBytes(single, Ops::CmpGtBytes(v[k], cFF));  // ASCII
      const V isLf = Ops::CmpEqBytes(v[k], c0A);
      breaks = Ops::SubBytes(Ops::SubBytes(breaks, Ops::CmpEqBytes(v[k], c0D)), isLf);
      crlf = Ops::SubBytes(crlf, Ops::And(Ops::CmpEqBytes(p1, c0D), isLf));
      space = Ops::SubBytes(space, Ops::CmpEqBytes(v[k], c20));
      if constexpr (!Ops::kHasShuffle) {
        tab = Ops::SubBytes(tab, is(v[k], k09));
        nul = Ops::SubBytes(nul, Ops::CmpEqBytes(v[k], Ops::Zero()));
        // Where a one-byte katakana or U+3000 may end: after EF and a byte, or at 80 after 80.
        maybeRare = Ops::Or(maybeRare, Ops::Or(is(back(v[k], prevOf(k), 2), kEF),
                                               Ops::And(is(p1, k80), is(v[k], k80))));
      }
    }
    if (Ops::kHasShuffle ? exact : Ops::MoveMask(maybeRare) != 0) {
      for (std::size_t k = 0; k < kVectors; ++k) {
        const V p1 = back(v[k], prevOf(k), 1);
        const V p2 = back(v[k], prevOf(k), 2);
        // U+FF61-FF9F: EF BD A1-BF, EF BE 80-9F; U+3000: E3 80 80.
        const V kana = Ops::And(is(p2, kEF), Ops::Or(Ops::And(is(p1, kBD), Ops::CmpGtBytes(v[k], set(kA0))),
                                                      Ops::And(is(p1, kBE), Ops::CmpGtBytes(set(kA0), v[k]))));
        single = Ops::SubBytes(single, kana);
        full = Ops::SubBytes(full, Ops::And(is(p2, kE3), Ops::And(is(p1, k80), is(v[k], k80))));
        if constexpr (Ops::kHasShuffle) {
          tab = Ops::SubBytes(tab, is(v[k], k09));
          nul = Ops::SubBytes(nul, Ops::CmpEqBytes(v[k], Ops::Zero()));
        }
      }
    }
    before = v[kVectors - 1];
    in += 64;
    if (++blocks == kBlocksPerSum) {
      flush();
      blocks = 0;
    }
  }
  flush();
  if (in == start) return in;
  return EndUtf8Blocks(start, in, static_cast<std::uint64_t>(in - start) - conts + fourByte, singles, t, afterCr,
                       nonAscii);
}

// UTF-16LE from its bytes: `units` whole units at p, any alignment. Counts the units before the
// last (whose CR LF look would read past them) a vector at a time, pairs at their CR with the
// unit after read ahead, and returns how many it counted: none at all when there are too few.
// Every unit counts as itself: a lone surrogate becomes U+FFFD, which is two bytes in code page
// 932 as a surrogate is, and no surrogate is a space, tab, NUL or break.
template <typename Ops>
std::size_t CountUtf16Blocks(const unsigned char* p, std::size_t units, ByteTally& t) {
  using V = typename Ops::V;
  constexpr std::size_t kLanes = Ops::kLanes;
  const V asciiMask = Ops::Set1(static_cast<short>(0xFF80));
  const V kanaBase = Ops::Set1(static_cast<short>(0xFF61));
  const V signBias = Ops::Set1(static_cast<short>(0x8000));
  const V kanaLimit = Ops::Set1(static_cast<short>(0x3F - 0x8000));
  const V zero = Ops::Zero();
  const V space = Ops::Set1(0x20), fullSpace = Ops::Set1(0x3000), tab = Ops::Set1(0x09);
  const V cr = Ops::Set1(0x0D), lf = Ops::Set1(0x0A);
  // Each lane counter gains at most one a vector.
  constexpr std::size_t kFlush = 32767;
  std::size_t i = 0;
  while (units - i > kLanes) {
    V single = zero, sp = zero, fsp = zero, tb = zero, nul = zero, breaks = zero, crlf = zero;
    for (std::size_t n = 0; n < kFlush && units - i > kLanes; ++n, i += kLanes) {
      const V v = Ops::LoadBytes(p + 2 * i);
      const V next = Ops::LoadBytes(p + 2 * i + 2);
      const V isAscii = Ops::CmpEq(Ops::And(v, asciiMask), zero);
      const V isKana = Ops::CmpLt(Ops::Xor(Ops::Sub(v, kanaBase), signBias), kanaLimit);  // unsigned range
      single = Ops::Sub(single, Ops::Or(isAscii, isKana));
      sp = Ops::Sub(sp, Ops::CmpEq(v, space));
      fsp = Ops::Sub(fsp, Ops::CmpEq(v, fullSpace));
      tb = Ops::Sub(tb, Ops::CmpEq(v, tab));
      nul = Ops::Sub(nul, Ops::CmpEq(v, zero));
      const V isCr = Ops::CmpEq(v, cr);
      breaks = Ops::Sub(Ops::Sub(breaks, isCr), Ops::CmpEq(v, lf));
      crlf = Ops::Sub(crlf, Ops::And(isCr, Ops::CmpEq(next, lf)));
    }
    t.singleByte += Ops::Sum(single);
    t.spaces += Ops::Sum(sp);
    t.fullSpaces += Ops::Sum(fsp);
    t.tabs += Ops::Sum(tb);
    t.nuls += Ops::Sum(nul);
    t.breaks += Ops::Sum(breaks);
    t.crlf += Ops::Sum(crlf);
  }
  t.units += i;
  return i;
}

// The AVX2 loop, built in its own file with AVX2 enabled; call it only where Kernel::Avx2 is
// runnable (elsewhere it counts nothing and returns 0).
std::size_t CountAsciiAvx2(const unsigned char* in, const unsigned char* stop, ByteTally& t,
                           bool& afterCr);
const unsigned char* CountShiftJisAvx2(const unsigned char* in, const unsigned char* end,
                                       ByteTally& t, bool& afterCr, bool& nonAscii, const std::uint8_t* cp932);
const unsigned char* CountEucJpAvx2(const unsigned char* in, const unsigned char* end,
                                    ByteTally& t, bool& afterCr, bool& nonAscii);
const unsigned char* CountUtf8Avx2(const unsigned char* in, const unsigned char* end, ByteTally& t,
                                   bool& afterCr, bool& nonAscii);
std::size_t CountUtf16Avx2(const unsigned char* p, std::size_t units, ByteTally& t);
// The UTF-8 and UTF-16LE loops with AVX-512 (F and BW), in their own file the same way; only
// where Kernel::Avx512 is runnable.
const unsigned char* CountUtf8Avx512(const unsigned char* in, const unsigned char* end, ByteTally& t,
                                     bool& afterCr, bool& nonAscii);
std::size_t CountUtf16Avx512(const unsigned char* p, std::size_t units, ByteTally& t);

}  // namespace core::detail
