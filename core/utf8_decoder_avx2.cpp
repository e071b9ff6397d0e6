// The AVX2 kernel of the UTF-8 decoder: the SSSE3 kernel's steps of eight sequences (two
// halves of four, each by a byte shuffle chosen from where its sequences end), with both halves
// in one 256-bit register. Built with AVX2 enabled and called only on processors and systems
// that have it (see utf8_decoder.cpp); it uses no inline function that other sources share.
#include <cstdint>

#include "core/simd.h"
#include "core/utf8_decoder_kernels.h"
#include "core/utf8_decoder_tables.h"

#if COUNTORA_AVX2_KERNELS
#if !defined(__AVX2__) && !defined(_MSC_VER)
#error "this source must be built with AVX2 code generation (core/CMakeLists.txt)"
#endif
#include <immintrin.h>
#endif

namespace core {

#if COUNTORA_AVX2_KERNELS
namespace {

// The masks of the 32 bytes at in: non-ASCII bytes, and continuation bytes (0x80-0xBF, the
// bytes below 0xC0 as signed numbers), as bits from shift on.
inline void Masks(const unsigned char* in, std::uint64_t& nonAscii, std::uint64_t& continuation,
                  int shift) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
  nonAscii |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(v)))
              << shift;
  const __m256i below = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0xC0)), v);
  continuation |=
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(below))) << shift;
}

// One 256-bit vector of two 128-bit rows, first in the low half.
inline __m256i Rows(const void* first, const void* second) {
  return _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_load_si128(static_cast<const __m128i*>(first))),
      _mm_load_si128(static_cast<const __m128i*>(second)), 1);
}

inline unsigned LowestSetBit(unsigned bits) {
#if defined(_MSC_VER)
  unsigned long index = 0;
  _BitScanForward(&index, bits);
  return static_cast<unsigned>(index);
#else
  return static_cast<unsigned>(__builtin_ctz(bits));
#endif
}

// The constants of a step, made once.
struct Constants {
  __m256i weights16 = _mm256_set1_epi16(64 << 8 | 1);
  __m256i weights32 = _mm256_set1_epi32(4096 << 16 | 1);
  __m256i surrogateMask = _mm256_set1_epi32(0xF800);
  __m256i surrogateBits = _mm256_set1_epi32(0xD800);
  __m256i lowHalves = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1, 0,
                                       1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
};

// One stretch being decoded, kept in local variables of the kernel so that the compiler holds
// it in registers (the vector stores may alias anything in memory). The masks of the 64 bytes
// at base are known before the steps that need them, for base moves 32 bytes at a time whatever
// the text holds, so the next masks are made while steps run and a step waits only for the
// table entries of the step before it. Steps start in the first 32 bytes; both halves of a
// step, 16 bytes and 13 mask bits each, lie inside the 64.
struct Stream {
  const unsigned char* base;
  const unsigned char* stop;
  char16_t* out;
  unsigned position;
  std::uint64_t nonAscii;
  std::uint64_t continuation;
  bool live;
};

inline Stream Start(const Utf8Stretch& stretch, const unsigned char* end) {
  Stream s{stretch.in, stretch.stop, stretch.out, 0, 0, 0, false};
  s.live = stretch.in < stretch.stop && end - stretch.in >= 64;
  if (s.live) {
    Masks(s.base, s.nonAscii, s.continuation, 0);
    Masks(s.base + 32, s.nonAscii, s.continuation, 32);
  }
  return s;
}

inline void Finish(const Stream& s, Utf8Stretch& stretch) {
  stretch.in = s.base + s.position;
  stretch.out = s.out;
}

// One step, or the move of base with one line of the prefetch; false when the stream can go no
// further.
inline bool Advance(Stream& s, const unsigned char* end, const Constants& k, Utf8Prefetch& p) {
  if (s.position >= 32) {
    if (end - (s.base + 32) < 64) return s.live = false;
    if (p.next < p.end) {
      _mm_prefetch(p.next, _MM_HINT_T0);
      p.next = p.end - p.next > 64 ? p.next + 64 : p.end;
    }
    s.base += 32;
    s.position -= 32;
    s.nonAscii >>= 32;
    s.continuation >>= 32;
    Masks(s.base + 32, s.nonAscii, s.continuation, 32);
    return true;
  }
  // A step takes eight sequences, as two halves of four, or a run of ASCII when that goes
  // further; both are worked out and one is chosen without a branch, which mixed text would
  // mispredict.
  const std::uint64_t ends = ~s.continuation >> 1;  // bit i: byte i ends its sequence
  const unsigned firstEnds = static_cast<unsigned>(ends >> s.position) & 0xFFFu;
  const unsigned middle = s.position + kStepTables.span[firstEnds];
  const unsigned secondEnds = static_cast<unsigned>(ends >> middle) & 0xFFFu;
  const unsigned first = kStepTables.step[firstEnds];
  const unsigned second = kStepTables.step[secondEnds];
  if (first == kNoStep || second == kNoStep) return s.live = false;
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.base + s.position));
  const __m256i bytes = _mm256_inserti128_si256(
      _mm256_castsi128_si256(v), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.base + middle)),
      1);
  const Shape& low = kStepTables.shapes[first & 0xFFu];
  const Shape& high = kStepTables.shapes[second & 0xFFu];
  // Lanes: last | previous << 8 | first << 16 of each sequence, zeros where it is shorter.
  const __m256i lanes = _mm256_shuffle_epi8(bytes, Rows(low.shuffle, high.shuffle));
  const __m256i mask = Rows(low.mask, high.mask);
  // last + previous * 64 in the low 16 bits, first in the high; then low + high * 4096.
  const __m256i pairs = _mm256_maddubs_epi16(_mm256_andnot_si256(mask, lanes), k.weights16);
  const __m256i codePoints = _mm256_madd_epi16(pairs, k.weights32);
  // Each lane a well-formed sequence of its length, not overlong, not a surrogate.
  const __m256i formed = _mm256_and_si256(
      _mm256_cmpeq_epi32(_mm256_and_si256(lanes, mask), Rows(low.value, high.value)),
      _mm256_cmpgt_epi32(codePoints, Rows(low.floor, high.floor)));
  const __m256i surrogate =
      _mm256_cmpeq_epi32(_mm256_and_si256(codePoints, k.surrogateMask), k.surrogateBits);
  const auto good =
      static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_andnot_si256(surrogate, formed)));
  // asciiRun when it is 8 or more, else the eight sequences: a select, not a branch.
  const unsigned asciiRun =
      LowestSetBit((static_cast<unsigned>(s.nonAscii >> s.position) & 0xFFFFu) | 0x10000u);
  const unsigned takeAscii = 0u - static_cast<unsigned>(asciiRun >= 8);
  const unsigned next = ((middle + kStepTables.span[secondEnds]) & ~takeAscii) |
                        ((s.position + asciiRun) & takeAscii);
  if (good != 0xFFFFFFFFu || s.base + next > s.stop) return s.live = false;
  // Where the first eight sequences are ASCII, both stores write the same units.
  char16_t* const out = s.out;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_cvtepu8_epi16(v));
  const __m256i packed =
      _mm256_permute4x64_epi64(_mm256_shuffle_epi8(codePoints, k.lowHalves), 0x08);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  s.out = out + ((8u & ~takeAscii) | (asciiRun & takeAscii));
  s.position = next;
  return true;
}

}  // namespace

void DecodeUtf8Avx2(Utf8Stretch& first, Utf8Stretch& second, const unsigned char* end,
                    Utf8Prefetch& prefetch) {
  const Constants k;
  Utf8Prefetch p = prefetch;  // in registers, like the streams
  Stream one = Start(first, end);
  Stream two = Start(second, end);
  // In step while both can go on, then whichever is left alone. Both advance every round,
  // hence & and not &&.
  if (one.live && two.live) {
    while (static_cast<int>(Advance(one, end, k, p)) & static_cast<int>(Advance(two, end, k, p))) {
    }
  }
  while (one.live && Advance(one, end, k, p)) {
  }
  while (two.live && Advance(two, end, k, p)) {
  }
  Finish(one, first);
  Finish(two, second);
  prefetch = p;
}

#else

void DecodeUtf8Avx2(Utf8Stretch&, Utf8Stretch&, const unsigned char*, Utf8Prefetch&) {}

#endif

}  // namespace core
