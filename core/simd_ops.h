// The lane operations that the text passes (the recount, the details pass, the byte count, the
// decoders' ASCII widening) are written in, one struct per instruction set, so that every pass speaks the same vocabulary.
//
// The structs sit in an unnamed namespace on purpose: a source built with AVX2 code generation
// and one built without must never share an inline function, or the linker could hand the
// AVX2 copy to a processor without AVX2. Avx2Ops exists only in sources built for AVX2.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/simd.h"

#if defined(__AVX2__) || defined(__AVX512BW__)
#include <immintrin.h>
#endif

namespace core::detail {
namespace {

#if COUNTORA_SSE2
struct Sse2Ops {
  using V = __m128i;
  static constexpr std::size_t kLanes = 8;
  static V Load(const char16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static V Set1(short x) { return _mm_set1_epi16(x); }
  static V Zero() { return _mm_setzero_si128(); }
  static V CmpEq(V a, V b) { return _mm_cmpeq_epi16(a, b); }
  static V CmpLt(V a, V b) { return _mm_cmplt_epi16(a, b); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
  static V Sub(V a, V b) { return _mm_sub_epi16(a, b); }
  static std::uint32_t MoveMask(V a) { return static_cast<std::uint32_t>(_mm_movemask_epi8(a)); }
  // One bit a 16-bit lane of two compare results, a's lanes first.
  static std::uint32_t PackMask(V a, V b) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
  }
  // The same register as 8-bit lanes, for passes over bytes.
  static constexpr std::size_t kByteLanes = 16;
  static V LoadBytes(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static V Set1Bytes(char x) { return _mm_set1_epi8(x); }
  static V CmpEqBytes(V a, V b) { return _mm_cmpeq_epi8(a, b); }
  static V SubBytes(V a, V b) { return _mm_sub_epi8(a, b); }
  static V AddBytes(V a, V b) { return _mm_add_epi8(a, b); }
  static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }  // b and not a
  // Signed byte compare, and unsigned subtraction that stops at 0.
  static V CmpGtBytes(V a, V b) { return _mm_cmpgt_epi8(a, b); }
  static V SubSatBytes(V a, V b) { return _mm_subs_epu8(a, b); }
  static V MinBytes(V a, V b) { return _mm_min_epu8(a, b); }  // unsigned
  static constexpr bool kHasShuffle = false;  // no byte shuffle before SSSE3
  // The bytes of `v` moved up by n lanes, the top n lanes of `before` coming in below.
  template <int n>
  static V PrevBytes(V v, V before) {
    return _mm_or_si128(_mm_slli_si128(v, n), _mm_srli_si128(before, 16 - n));
  }
  // The byte lanes' sum.
  static std::uint64_t SumBytes(V a) {
    const V sums = _mm_sad_epu8(a, _mm_setzero_si128());
    return static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
  // All-ones in each byte lane from lo to hi, unsigned.
  static V InRangeBytes(V a, unsigned char lo, unsigned char hi) {
    const V shifted = _mm_sub_epi8(a, _mm_set1_epi8(static_cast<char>(lo)));
    return _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(static_cast<char>(hi - lo))), shifted);
  }
  // Set bits of a 64-bit mask; SSE2 processors may lack POPCNT.
  static unsigned Count64(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<unsigned>((x * 0x0101010101010101ull) >> 56);
  }
  static V Unpack16Low(V a) { return _mm_unpacklo_epi8(a, _mm_setzero_si128()); }
  static V Unpack16High(V a) { return _mm_unpackhi_epi8(a, _mm_setzero_si128()); }
  static void Store(char16_t* p, V a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a); }
  static void StoreBytes(unsigned char* p, V a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a); }
  // The lanes' sum; each lane counts at most 32,767 before it is flushed here.
  static std::uint64_t Sum(V acc) {
    alignas(16) std::int32_t parts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(parts), _mm_madd_epi16(acc, _mm_set1_epi16(1)));
    return static_cast<std::uint64_t>(parts[0]) + static_cast<std::uint64_t>(parts[1]) +
           static_cast<std::uint64_t>(parts[2]) + static_cast<std::uint64_t>(parts[3]);
  }
  // Two vectors of units as one of bytes, for tests that look at a unit's two bytes apart:
  // PackBytes(HighBytes16(a), HighBytes16(b)) and PackBytes(LowBytes16(a), LowBytes16(b)).
  static V HighBytes16(V a) { return _mm_srli_epi16(a, 8); }
  static V LowBytes16(V a) { return _mm_and_si128(a, _mm_set1_epi16(0xFF)); }
  static V PackBytes(V a, V b) { return _mm_packus_epi16(a, b); }
  // One bit a byte of PackBytes' result, a's units first.
  static std::uint32_t PackedMask(V packed) { return static_cast<std::uint32_t>(_mm_movemask_epi8(packed)); }
  // The same as the bits come, and what puts a 64-bit word of them in order.
  static std::uint32_t PackedMaskAsIs(V packed) { return static_cast<std::uint32_t>(_mm_movemask_epi8(packed)); }
  static std::uint64_t PackedInOrder(std::uint64_t mask) { return mask; }
  static constexpr bool kShufflesBytes = false;  // SSSE3's byte shuffle is not SSE2's
};
#endif

#if defined(__AVX2__)
struct Avx2Ops {
  using V = __m256i;
  static constexpr std::size_t kLanes = 16;
  static V Load(const char16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static V Set1(short x) { return _mm256_set1_epi16(x); }
  static V Zero() { return _mm256_setzero_si256(); }
  static V CmpEq(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
  static V CmpLt(V a, V b) { return _mm256_cmpgt_epi16(b, a); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
  static V Sub(V a, V b) { return _mm256_sub_epi16(a, b); }
  static std::uint32_t MoveMask(V a) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(a)); }
  // The pack works within each 128-bit half; the permute puts a's lanes before b's.
  static std::uint32_t PackMask(V a, V b) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_permute4x64_epi64(_mm256_packs_epi16(a, b), 0xD8)));
  }
  static constexpr std::size_t kByteLanes = 32;
  static V LoadBytes(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static V Set1Bytes(char x) { return _mm256_set1_epi8(x); }
  static V CmpEqBytes(V a, V b) { return _mm256_cmpeq_epi8(a, b); }
  static V SubBytes(V a, V b) { return _mm256_sub_epi8(a, b); }
  static V AddBytes(V a, V b) { return _mm256_add_epi8(a, b); }
  static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
  static V CmpGtBytes(V a, V b) { return _mm256_cmpgt_epi8(a, b); }
  static V SubSatBytes(V a, V b) { return _mm256_subs_epu8(a, b); }
  static V MinBytes(V a, V b) { return _mm256_min_epu8(a, b); }
  // Each byte of `table` (within its 128-bit half) picked by the low four bits of an index byte.
  static constexpr bool kHasShuffle = true;
  static V Shuffle(V table, V index) { return _mm256_shuffle_epi8(table, index); }
  static V ShiftRight16(V a, int bits) { return _mm256_srli_epi16(a, bits); }
  template <int n>
  static V PrevBytes(V v, V before) {
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(before, v, 0x21), 16 - n);
  }
  static std::uint64_t SumBytes(V a) {
    alignas(32) std::uint64_t parts[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(parts), _mm256_sad_epu8(a, _mm256_setzero_si256()));
    return parts[0] + parts[1] + parts[2] + parts[3];
  }
  static V InRangeBytes(V a, unsigned char lo, unsigned char hi) {
    const V shifted = _mm256_sub_epi8(a, _mm256_set1_epi8(static_cast<char>(lo)));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(shifted, _mm256_set1_epi8(static_cast<char>(hi - lo))), shifted);
  }
  // Every AVX2 processor has POPCNT; the AVX2 sources that count bits are built with it.
  static unsigned Count64(std::uint64_t x) {
#if defined(__POPCNT__) || defined(_MSC_VER)
    return static_cast<unsigned>(_mm_popcnt_u64(x));
#else
    return Sse2Ops::Count64(x);
#endif
  }
  static std::uint64_t Sum(V acc) {
    alignas(32) std::int32_t parts[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(parts), _mm256_madd_epi16(acc, _mm256_set1_epi16(1)));
    std::uint64_t total = 0;
    for (std::int32_t part : parts) total += static_cast<std::uint64_t>(part);
    return total;
  }
  static V HighBytes16(V a) { return _mm256_srli_epi16(a, 8); }
  static V LowBytes16(V a) { return _mm256_and_si256(a, _mm256_set1_epi16(0xFF)); }
  // The pack works within each 128-bit half, so its bytes come as a 0-7, b 0-7, a 8-15, b 8-15;
  // PackedMask puts them back in order.
  static V PackBytes(V a, V b) { return _mm256_packus_epi16(a, b); }
  static std::uint32_t PackedMask(V packed) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_permute4x64_epi64(packed, 0xD8)));
  }
  // Without the permute, each 32 bits' 8-15 and 16-23 trade places; PackedInOrder puts a 64-bit
  // word of two such masks back in order, in scalar code, where a loop has room for it.
  static std::uint32_t PackedMaskAsIs(V packed) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(packed)); }
  static std::uint64_t PackedInOrder(std::uint64_t mask) {
    constexpr std::uint64_t kStay = 0xFF0000FFFF0000FFull;
    constexpr std::uint64_t kUp = 0x0000FF000000FF00ull;
    return (mask & kStay) | ((mask & kUp) << 8) | ((mask >> 8) & kUp);
  }
  // table[index's low nibble] in each byte; table is 16 bytes repeated in each half.
  static constexpr bool kShufflesBytes = true;
  static V HighNibbles(V bytes) { return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F)); }
  static V ShuffleBytes(V table, V index) { return _mm256_shuffle_epi8(table, index); }
};
#endif

#if defined(__AVX512BW__)
// AVX-512 (F and BW), for the byte count's UTF-8 loop and the details pass: the compares give
// a mask register, made a vector of all-ones lanes here so that the loops read as the others do.
struct Avx512Ops {
  using V = __m512i;
  static constexpr std::size_t kLanes = 32;
  static V Load(const char16_t* p) { return _mm512_loadu_si512(p); }
  static constexpr std::size_t kByteLanes = 64;
  static V LoadBytes(const unsigned char* p) { return _mm512_loadu_si512(p); }
  static V Set1Bytes(char x) { return _mm512_set1_epi8(x); }
  static V Zero() { return _mm512_setzero_si512(); }
  static V And(V a, V b) { return _mm512_and_si512(a, b); }
  static V Or(V a, V b) { return _mm512_or_si512(a, b); }
  static V Xor(V a, V b) { return _mm512_xor_si512(a, b); }
  // b and not a, in the ternary logic form: GCC 12's andnot starts from an undefined vector,
  // and warns of it.
  static V AndNot(V a, V b) { return _mm512_ternarylogic_epi64(a, b, b, 0x0C); }
  static V CmpEqBytes(V a, V b) { return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b)); }
  static V CmpGtBytes(V a, V b) { return _mm512_movm_epi8(_mm512_cmpgt_epi8_mask(a, b)); }
  static V SubBytes(V a, V b) { return _mm512_sub_epi8(a, b); }
  static V SubSatBytes(V a, V b) { return _mm512_subs_epu8(a, b); }
  // The sign bits, one a byte lane.
  static std::uint64_t MoveMask(V a) { return static_cast<std::uint64_t>(_mm512_movepi8_mask(a)); }
  static constexpr bool kHasShuffle = true;
  static V Shuffle(V table, V index) { return _mm512_shuffle_epi8(table, index); }
  static V ShiftRight16(V a, int bits) { return _mm512_srli_epi16(a, static_cast<unsigned>(bits)); }
  // The 16 bytes below each lane's, then the per-lane align, as Avx2Ops does with halves.
  // (The zero-masking form with every piece kept: GCC 12 warns of the plain one, which starts
  // from an undefined vector.)
  template <int n>
  static V PrevBytes(V v, V before) {
    return _mm512_alignr_epi8(v, _mm512_maskz_alignr_epi64(0xFF, v, before, 6), 16 - n);
  }
  static std::uint64_t SumBytes(V a) {
    alignas(64) std::uint64_t parts[8];
    _mm512_store_si512(parts, _mm512_sad_epu8(a, _mm512_setzero_si512()));
    std::uint64_t total = 0;
    for (std::uint64_t part : parts) total += part;
    return total;
  }
  static V HighBytes16(V a) { return _mm512_srli_epi16(a, 8); }
  static V LowBytes16(V a) { return _mm512_and_si512(a, _mm512_set1_epi16(0xFF)); }
  // The pack works within each 128-bit lane, a's eight units then b's; the permute of 64-bit
  // pieces puts all of a's before b's, so that the mask's bits come in order. (Zero-masking
  // with every piece kept, as in PrevBytes.)
  static V PackBytes(V a, V b) {
    return _mm512_maskz_permutexvar_epi64(0xFF, _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), _mm512_packus_epi16(a, b));
  }
  static std::uint64_t PackedMaskAsIs(V packed) { return MoveMask(packed); }
  static std::uint64_t PackedInOrder(std::uint64_t mask) { return mask; }
  static constexpr bool kShufflesBytes = true;
  static V HighNibbles(V bytes) { return _mm512_and_si512(_mm512_srli_epi16(bytes, 4), _mm512_set1_epi8(0x0F)); }
  static V ShuffleBytes(V table, V index) { return _mm512_shuffle_epi8(table, index); }
  static unsigned Count64(std::uint64_t x) { return static_cast<unsigned>(_mm_popcnt_u64(x)); }
};
#endif

}  // namespace
}  // namespace core::detail
