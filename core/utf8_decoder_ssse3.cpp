// The SSSE3 kernel of the UTF-8 decoder: four sequences of one to three bytes a step, in any
// mix, by one byte shuffle chosen from where the sequences end. Built with SSSE3 enabled and
// called only on processors that have it (see utf8_decoder.cpp); it uses no inline function
// that other sources share, so no code built for SSSE3 can leak into them.
#include <cstdint>

#include "core/simd.h"
#include "core/utf8_decoder_kernels.h"
#include "core/utf8_decoder_tables.h"

#if COUNTORA_SSSE3_KERNELS
#if !defined(__SSSE3__) && !defined(_MSC_VER)
#error "this source must be built with SSSE3 code generation (core/CMakeLists.txt)"
#endif
#include <tmmintrin.h>
#endif

namespace core {

#if COUNTORA_SSSE3_KERNELS
namespace {

// The masks of 16 bytes at in: non-ASCII bytes, and continuation bytes (0x80-0xBF, the bytes
// below 0xC0 as signed numbers).
inline void Masks(const unsigned char* in, std::uint64_t& nonAscii, std::uint64_t& continuation,
                  int shift) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  nonAscii |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v))) << shift;
  continuation |= static_cast<std::uint64_t>(static_cast<unsigned>(
                      _mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(static_cast<char>(0xC0))))))
                  << shift;
}

// The code points of the four sequences of the step of that shape at v; ok gets all ones in
// each lane that holds a well-formed sequence of its length, not a surrogate.
inline __m128i DecodeLanes(__m128i v, const Shape& shape, __m128i& ok) {
  const auto vector = [](const void* p) { return _mm_load_si128(static_cast<const __m128i*>(p)); };
  // Lanes: last | previous << 8 | first << 16 of each sequence, zeros where it is shorter.
  const __m128i lanes = _mm_shuffle_epi8(v, vector(shape.shuffle));
  // last + previous * 64 in the low 16 bits, first in the high; then low + high * 4096.
  const __m128i pairs =
      _mm_maddubs_epi16(_mm_andnot_si128(vector(shape.mask), lanes), _mm_set1_epi16(64 << 8 | 1));
  const __m128i codePoints = _mm_madd_epi16(pairs, _mm_set1_epi32(4096 << 16 | 1));
  const __m128i formed =
      _mm_and_si128(_mm_cmpeq_epi32(_mm_and_si128(lanes, vector(shape.mask)), vector(shape.value)),
                    _mm_cmpgt_epi32(codePoints, vector(shape.floor)));
  const __m128i surrogate =
      _mm_cmpeq_epi32(_mm_and_si128(codePoints, _mm_set1_epi32(0xF800)), _mm_set1_epi32(0xD800));
  ok = _mm_andnot_si128(surrogate, formed);
  return codePoints;
}

// The low 16 bits of each 32-bit lane, in the low half.
inline __m128i LowHalves(__m128i lanes) {
  return _mm_shuffle_epi8(lanes,
                          _mm_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1));
}

// Index of the lowest set bit; bits must not be 0. Only compilers that build this kernel reach
// here: GCC and Clang (with -mssse3) and MSVC.
inline unsigned LowestSetBit(unsigned bits) {
#if defined(_MSC_VER)
  unsigned long index = 0;
  _BitScanForward(&index, bits);
  return static_cast<unsigned>(index);
#else
  return static_cast<unsigned>(__builtin_ctz(bits));
#endif
}

}  // namespace

void DecodeUtf8Ssse3(Utf8Stretch& stretch, const unsigned char* end) {
  const __m128i zero = _mm_setzero_si128();
  const unsigned char* const stop = stretch.stop;
  char16_t* out = stretch.out;
  if (stretch.in >= stop || end - stretch.in < 64) return;
  // The masks of the 64 bytes at base are known before the steps that need them: base moves
  // 32 bytes at a time whatever the text holds, so the masks of the next 32 bytes are made
  // while the steps run, and a step waits only for the table entries of the step before it.
  // Steps start in the first 32 bytes; the 16 bytes and 13 mask bits of both their halves lie
  // inside the 64.
  const unsigned char* base = stretch.in;
  std::uint64_t nonAscii = 0;
  std::uint64_t continuation = 0;
  Masks(base, nonAscii, continuation, 0);
  Masks(base + 16, nonAscii, continuation, 16);
  Masks(base + 32, nonAscii, continuation, 32);
  Masks(base + 48, nonAscii, continuation, 48);
  unsigned position = 0;
  for (;;) {
    if (position >= 32) {
      if (end - (base + 32) < 64) break;
      base += 32;
      position -= 32;
      nonAscii >>= 32;
      continuation >>= 32;
      Masks(base + 32, nonAscii, continuation, 32);
      Masks(base + 48, nonAscii, continuation, 48);
      continue;
    }
    // A step takes eight sequences, as two halves of four, or a run of ASCII when that goes
    // further; both are worked out and one is chosen without a branch, which mixed text would
    // mispredict.
    const std::uint64_t ends = ~continuation >> 1;  // bit i: byte i ends its sequence
    const unsigned firstEnds = static_cast<unsigned>(ends >> position) & 0xFFFu;
    const unsigned middle = position + kStepTables.span[firstEnds];
    const unsigned secondEnds = static_cast<unsigned>(ends >> middle) & 0xFFFu;
    const unsigned first = kStepTables.step[firstEnds];
    const unsigned second = kStepTables.step[secondEnds];
    if (first == kNoStep || second == kNoStep) break;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + position));
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + middle));
    __m128i okFirst;
    __m128i okSecond;
    const __m128i low = DecodeLanes(v, kStepTables.shapes[first & 0xFFu], okFirst);
    const __m128i high = DecodeLanes(w, kStepTables.shapes[second & 0xFFu], okSecond);
    const unsigned asciiRun =
        LowestSetBit((static_cast<unsigned>(nonAscii >> position) & 0xFFFFu) | 0x10000u);
    // asciiRun when it is 8 or more, else the eight sequences: a select, not a branch.
    const unsigned takeAscii = 0u - static_cast<unsigned>(asciiRun >= 8);
    const unsigned next = ((middle + kStepTables.span[secondEnds]) & ~takeAscii) |
                          ((position + asciiRun) & takeAscii);
    if (_mm_movemask_epi8(_mm_and_si128(okFirst, okSecond)) != 0xFFFF || base + next > stop) break;
    // Where the first eight sequences are ASCII, both stores write the same units.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_unpacklo_epi64(LowHalves(low), LowHalves(high)));
    out += (8u & ~takeAscii) | (asciiRun & takeAscii);
    position = next;
  }
  stretch.in = base + position;
  stretch.out = out;
}

#else

void DecodeUtf8Ssse3(Utf8Stretch&, const unsigned char*) {}

#endif

}  // namespace core
