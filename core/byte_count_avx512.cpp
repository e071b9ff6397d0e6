// The byte count's UTF-8 loop for CPUs with AVX-512 (F and BW), chosen at run time. This file
// alone is built with AVX-512 code generation enabled.
#include "core/byte_count_kernel.h"
#include "core/simd.h"
#include "core/simd_ops.h"

#if COUNTORA_AVX512_KERNELS
#if !defined(__AVX512BW__) && !defined(_MSC_VER)
#error "this source must be built with AVX-512 code generation (core/CMakeLists.txt)"
#endif

namespace core::detail {
namespace {

// A lane counts at most 255 blocks before the sums take it.
constexpr unsigned kPlainBlocksPerSum = 255;
// How far the loop of every kernel goes on at a block with a rare byte before the plain loop
// tries again: rare blocks come in runs (a line of full-width punctuation, a name in katakana),
// and each change of loop costs a few blocks' work. (256 bytes made a text dense with tabs and
// U+3000 take 30 % longer; the manual pages' prose is the same at either.)
constexpr std::ptrdiff_t kRareSpan = 1024;

// The blocks at the front of [in, end) that are well formed and hold none of the bytes that
// CountUtf8Blocks calls rare but EF (NUL, tab, C0, C1, E0, ED, F0-FF, and 80 after 80). In
// such a block every unit is one sequence of one to three bytes, every one-byte unit is ASCII
// or a one-byte katakana (EF BD A1-BF, EF BE 80-9F, seen at its last byte), and no U+3000, tab
// or NUL is there; so the compares land in mask registers and each count is one masked add.
// (Counting tabs and NULs here too, for the blocks of text with tabs, was slower.) A text in
// half-width katakana has EF in every block, prose in few: the katakana are looked for only in
// a block with EF or after one that ended on it, which costs prose nothing.
// Returns where it stopped, where a sequence starts, as CountUtf8Blocks does.
const unsigned char* CountPlainBlocks(const unsigned char* in, const unsigned char* end, ByteTally& t,
                                      bool& afterCr, bool& nonAscii) {
  using Ops = Avx512Ops;
  using V = __m512i;
  const unsigned char* const start = in;
  const V cC0 = Constant<Ops>(kC0), c40 = Constant<Ops>(k40), c60 = Constant<Ops>(k60);
  const V c70 = Constant<Ops>(k70), c80 = Constant<Ops>(k80), c0F = Constant<Ops>(k0F);
  const V c0A = Constant<Ops>(k0A), c0D = Constant<Ops>(k0D), c20 = Constant<Ops>(k20);
  const V one = Constant<Ops>(k01);
  const V cEF = Constant<Ops>(kEF), cBD = Constant<Ops>(kBD), cBE = Constant<Ops>(kBE);
  const V cA0 = Constant<Ops>(kA0), cA1 = Constant<Ops>(kA1);
  const V rareHigh = Ops::LoadBytes(kByteConstants.utf8High);
  const V rareLow = Ops::LoadBytes(kByteConstants.utf8Low);
  // Nothing pending before the first block, and a CR if the count so far ended on one.
  V before = _mm512_maskz_mov_epi8(afterCr ? 1ull << 63 : 0, c0D);
  // Lane counts: continuation bytes, bytes of 0x80 and above, one-byte katakana, CR and LF
  // bytes, CR LF pairs, spaces.
  V cont = Ops::Zero(), high = Ops::Zero(), kana = Ops::Zero(), breaks = Ops::Zero(), crlf = Ops::Zero();
  V space = Ops::Zero();
  std::uint64_t conts = 0, highs = 0, kanas = 0;
  auto flush = [&] {
    conts += Ops::SumBytes(cont);
    highs += Ops::SumBytes(high);
    kanas += Ops::SumBytes(kana);
    t.breaks += Ops::SumBytes(breaks);
    t.crlf += Ops::SumBytes(crlf);
    t.spaces += Ops::SumBytes(space);
    cont = high = kana = breaks = crlf = space = Ops::Zero();
  };
  unsigned blocks = 0;
  bool efBefore = false;  // the block before ended on EF or EF and a byte
  while (end - in >= 64) {
    // The next pages' lines ahead of need: a 4 KB page of the page cache is anywhere in memory,
    // and the processor's own prefetch stops at its end.
    _mm_prefetch(reinterpret_cast<const char*>(in + 2048), _MM_HINT_T0);
    const V v = Ops::LoadBytes(in);
    const V p1 = Ops::PrevBytes<1>(v, before);
    const V p2 = Ops::PrevBytes<2>(v, before);
    const V p3 = Ops::PrevBytes<3>(v, before);
    // Exactly the bytes that a lead one, two or three bytes back asks for are 80-BF.
    const __mmask64 isCont = _mm512_cmplt_epi8_mask(v, cC0);  // signed
    const V wanted = _mm512_ternarylogic_epi32(_mm512_subs_epu8(p1, c40), _mm512_subs_epu8(p2, c60),
                                               _mm512_subs_epu8(p3, c70), 0xFE);  // or
    const __mmask64 bad = isCont ^ _mm512_movepi8_mask(wanted);
    const V highNibble = _mm512_and_si512(_mm512_srli_epi16(v, 4), c0F);
    const V rareOfHigh = _mm512_shuffle_epi8(rareHigh, highNibble);
    const V rareOfLow = _mm512_shuffle_epi8(rareLow, _mm512_and_si512(v, c0F));
    const __mmask64 eighties = _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(v, c80), p1, c80);
    const __mmask64 rare = _mm512_test_epi8_mask(rareOfHigh, rareOfLow) | eighties;
    if ((bad | rare) != 0 || efBefore) {
      // Rare for EF alone (its bit 4 left out), or a katakana that the block before began: its
      // one-byte katakana after EF, BD then A1-BF or BE then 80-9F, are counted here. The block
      // is well formed, so v is a continuation byte there.
      if ((bad | eighties | _mm512_test_epi8_mask(rareOfHigh, _mm512_and_si512(rareOfLow, c0F))) != 0) break;
      const __mmask64 ef = _mm512_cmpeq_epi8_mask(p2, cEF);
      const __mmask64 oneByteKana =
          _mm512_mask_cmpge_epu8_mask(_mm512_mask_cmpeq_epi8_mask(ef, p1, cBD), v, cA1) |
          _mm512_mask_cmplt_epu8_mask(_mm512_mask_cmpeq_epi8_mask(ef, p1, cBE), v, cA0);
      kana = _mm512_mask_add_epi8(kana, oneByteKana, kana, one);
      efBefore = in[62] == 0xEF || in[63] == 0xEF;
    }
    const __mmask64 lf = _mm512_cmpeq_epi8_mask(v, c0A);
    cont = _mm512_mask_add_epi8(cont, isCont, cont, one);
    high = _mm512_mask_add_epi8(high, _mm512_movepi8_mask(v), high, one);
    breaks = _mm512_mask_add_epi8(breaks, lf | _mm512_cmpeq_epi8_mask(v, c0D), breaks, one);
    crlf = _mm512_mask_add_epi8(crlf, _mm512_mask_cmpeq_epi8_mask(lf, p1, c0D), crlf, one);
    space = _mm512_mask_add_epi8(space, _mm512_cmpeq_epi8_mask(v, c20), space, one);
    before = v;
    in += 64;
    if (++blocks == kPlainBlocksPerSum) {
      flush();
      blocks = 0;
    }
  }
  flush();
  if (in == start) return in;
  // No four-byte sequence here (F0-FF are rare), and every one-byte unit is ASCII or katakana.
  const auto bytes = static_cast<std::uint64_t>(in - start);
  return EndUtf8Blocks(start, in, bytes - conts, bytes - highs + kanas, t, afterCr, nonAscii);
}

}  // namespace

// Plain blocks in the loop above; a block with a rare byte, and the few after it, in the
// loop of every kernel.
const unsigned char* CountUtf8Avx512(const unsigned char* in, const unsigned char* end, ByteTally& t,
                                     bool& afterCr, bool& nonAscii) {
  for (;;) {
    in = CountPlainBlocks(in, end, t, afterCr, nonAscii);
    if (end - in < 64) return in;
    const unsigned char* const next =
        CountUtf8Blocks<Avx512Ops>(in, end - in > kRareSpan ? in + kRareSpan : end, t, afterCr, nonAscii);
    if (next == in) return in;  // malformed: the walk takes this block
    in = next;
  }
}

// UTF-16LE 32 units a vector, as CountUtf16Blocks counts them, the compares in mask registers
// and each figure a population count: the LF that a CR in the last lane pairs with is read on
// its own.
std::size_t CountUtf16Avx512(const unsigned char* p, std::size_t units, ByteTally& t) {
  const __m512i kanaBase = _mm512_set1_epi16(static_cast<short>(0xFF61));
  const __m512i kanaSpan = _mm512_set1_epi16(0x3F), asciiEnd = _mm512_set1_epi16(0x80);
  const __m512i space = _mm512_set1_epi16(0x20), fullSpace = _mm512_set1_epi16(0x3000);
  const __m512i tab = _mm512_set1_epi16(0x09), cr = _mm512_set1_epi16(0x0D), lf = _mm512_set1_epi16(0x0A);
  std::uint64_t single = 0, spaces = 0, fullSpaces = 0, tabs = 0, nuls = 0, breaks = 0, crlf = 0;
  auto count = [](__mmask32 m) { return static_cast<std::uint64_t>(_mm_popcnt_u32(m)); };
  std::size_t i = 0;
  for (; units - i > 32; i += 32) {
    const unsigned char* const at = p + 2 * i;
    const __m512i v = _mm512_loadu_si512(at);
    single += count(_mm512_cmplt_epu16_mask(v, asciiEnd) |
                    _mm512_cmplt_epu16_mask(_mm512_sub_epi16(v, kanaBase), kanaSpan));
    spaces += count(_mm512_cmpeq_epi16_mask(v, space));
    fullSpaces += count(_mm512_cmpeq_epi16_mask(v, fullSpace));
    tabs += count(_mm512_cmpeq_epi16_mask(v, tab));
    nuls += count(_mm512_test_epi16_mask(v, v) ^ 0xFFFFFFFFu);
    const __mmask32 crs = _mm512_cmpeq_epi16_mask(v, cr);
    const __mmask32 lfs = _mm512_cmpeq_epi16_mask(v, lf);
    breaks += count(crs | lfs);
    const std::uint32_t nextLf = at[64] == 0x0A && at[65] == 0;
    crlf += count(crs & ((lfs >> 1) | (nextLf << 31)));
  }
  t.units += i;
  t.singleByte += single;
  t.spaces += spaces;
  t.fullSpaces += fullSpaces;
  t.tabs += tabs;
  t.nuls += nuls;
  t.breaks += breaks;
  t.crlf += crlf;
  return i;
}

}  // namespace core::detail

#else

namespace core::detail {
const unsigned char* CountUtf8Avx512(const unsigned char* in, const unsigned char*, ByteTally&, bool&,
                                     bool&) {
  return in;
}
std::size_t CountUtf16Avx512(const unsigned char*, std::size_t, ByteTally&) { return 0; }
}  // namespace core::detail

#endif
