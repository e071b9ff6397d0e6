// The vector loop of the recount, written once over a small set of lane operations so the
// SSE2 and AVX2 builds cannot drift apart. Each comparison yields all-ones per matching 16-bit
// lane; subtracting it adds one to a lane counter, widened before it can overflow.
#pragma once

#include <cstddef>
#include <cstdint>

namespace core::detail {

struct RawCounts {
  std::uint64_t singleByte = 0;
  std::uint64_t crlf = 0;
  std::uint64_t spaces = 0;
  std::uint64_t fullSpaces = 0;
  std::uint64_t tabs = 0;
  // Counted only by the opened text's scan (kOpened):
  std::uint64_t nuls = 0;
  std::uint64_t crs = 0;
  std::uint64_t lfs = 0;
};

// Ops provides: V, kLanes, Load(p), Set1(short), Zero(), CmpEq, CmpLt (signed), And, Or, Xor,
// Sub, and Sum(V) adding up the lanes (each below 32768).
// Counts p[0, end) and returns end, a multiple of kLanes with p[end] readable for the LF look.
// kOpened also counts NULs, CRs and LFs, for the text of a file being opened.
template <typename Ops, bool kOpened = false>
std::size_t CountVector(const char16_t* p, std::size_t size, RawCounts& c) {
  using V = typename Ops::V;
  constexpr std::size_t kLanes = Ops::kLanes;
  if (size <= kLanes) return 0;
  const std::size_t vectorEnd = ((size - 1) / kLanes) * kLanes;
  const V asciiMask = Ops::Set1(static_cast<short>(0xFF80));
  const V kanaBase = Ops::Set1(static_cast<short>(0xFF61));
  const V signBias = Ops::Set1(static_cast<short>(0x8000));
  const V kanaLimit = Ops::Set1(static_cast<short>(0x3F - 0x8000));
  const V zero = Ops::Zero();
  const V space = Ops::Set1(0x20);
  const V fullSpace = Ops::Set1(0x3000);
  const V tab = Ops::Set1(0x09);
  const V cr = Ops::Set1(0x0D);
  const V lf = Ops::Set1(0x0A);

  constexpr std::size_t kFlush = 32767 * kLanes;
  std::size_t i = 0;
  while (i < vectorEnd) {
    const std::size_t blockEnd = (vectorEnd - i > kFlush) ? i + kFlush : vectorEnd;
    V single = zero, sp = zero, fsp = zero, tb = zero, crlf = zero, nul = zero, crs = zero, lfs = zero;
    for (; i < blockEnd; i += kLanes) {
      const V v = Ops::Load(p + i);
      const V next = Ops::Load(p + i + 1);
      // One byte in code page 932: ASCII, or half-width katakana U+FF61..U+FF9F (an unsigned
      // range test done as a signed compare after flipping the sign bit).
      const V isAscii = Ops::CmpEq(Ops::And(v, asciiMask), zero);
      const V isKana = Ops::CmpLt(Ops::Xor(Ops::Sub(v, kanaBase), signBias), kanaLimit);
      single = Ops::Sub(single, Ops::Or(isAscii, isKana));
      sp = Ops::Sub(sp, Ops::CmpEq(v, space));
      fsp = Ops::Sub(fsp, Ops::CmpEq(v, fullSpace));
      tb = Ops::Sub(tb, Ops::CmpEq(v, tab));
      const V isCr = Ops::CmpEq(v, cr);
      crlf = Ops::Sub(crlf, Ops::And(isCr, Ops::CmpEq(next, lf)));
      if constexpr (kOpened) {
        nul = Ops::Sub(nul, Ops::CmpEq(v, zero));
        crs = Ops::Sub(crs, isCr);
        lfs = Ops::Sub(lfs, Ops::CmpEq(v, lf));
      }
    }
    c.singleByte += Ops::Sum(single);
    c.spaces += Ops::Sum(sp);
    c.fullSpaces += Ops::Sum(fsp);
    c.tabs += Ops::Sum(tb);
    c.crlf += Ops::Sum(crlf);
    if constexpr (kOpened) {
      c.nuls += Ops::Sum(nul);
      c.crs += Ops::Sum(crs);
      c.lfs += Ops::Sum(lfs);
    }
  }
  return vectorEnd;
}

// The AVX2 loop, built in its own file with AVX2 enabled; call it only where Kernel::Avx2 is
// runnable (elsewhere it counts nothing and returns 0).
std::size_t CountAvx2(const char16_t* p, std::size_t size, RawCounts& c);
std::size_t CountOpenedAvx2(const char16_t* p, std::size_t size, RawCounts& c);

}  // namespace core::detail
