// The SSSE3 kernel of the UTF-8 decoder: four sequences of one to three bytes a step, in any
// mix, by one byte shuffle chosen from where the sequences end. Built with SSSE3 enabled and
// called only on processors that have it (see utf8_decoder.cpp); it uses no inline function
// that other sources share, so no code built for SSSE3 can leak into them.
#include "core/utf8_decoder_ssse3.h"

#include <cstdint>

#if defined(__SSSE3__) || (defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86)))
#define COUNTORA_UTF8_SSSE3 1
#include <tmmintrin.h>
#else
#define COUNTORA_UTF8_SSSE3 0
#endif

namespace core {

#if COUNTORA_UTF8_SSSE3
namespace {

constexpr std::uint16_t kNoStep = 0xFFFF;

// One way four sequences of one to three bytes can lie in a step: the shuffle that puts them
// in four 32-bit lanes, last byte lowest, and for each lane what a well-formed sequence of its
// length looks like (lane & mask == value, code point above floor).
struct Shape {
  alignas(16) unsigned char shuffle[16];
  alignas(16) unsigned char payload[16];  // the bits of each byte that carry the code point
  alignas(16) std::uint32_t mask[4];
  alignas(16) std::uint32_t value[4];
  alignas(16) std::int32_t floor[4];
};

// For each pattern of where sequences end in the first 12 bytes of a step (bit i: byte i is
// the last of its sequence), the step that takes the first four: the bytes they span (high
// byte) and their shape (low byte), or kNoStep when one of them is longer than three bytes.
// A shape depends only on the four lengths, so there are 81 of them.
struct StepTables {
  std::uint16_t step[4096];
  Shape shapes[81];

  constexpr StepTables() : step(), shapes() {
    constexpr std::uint32_t kMask[3] = {0xFFFF80, 0xFFE0C0, 0xF0C0C0};
    constexpr std::uint32_t kValue[3] = {0x000000, 0x00C080, 0xE08080};
    constexpr std::int32_t kFloor[3] = {-1, 0x7F, 0x7FF};  // no overlong forms
    constexpr unsigned char kPayload[3][3] = {{0x7F, 0, 0}, {0x3F, 0x1F, 0}, {0x3F, 0x3F, 0x0F}};
    int consumed[81] = {};
    for (int lengths = 0; lengths < 81; ++lengths) {
      Shape& shape = shapes[lengths];
      int start = 0;
      for (int k = 0; k < 4; ++k) {
        int digits = lengths;
        for (int j = k; j < 3; ++j) digits /= 3;
        const int length = digits % 3 + 1;
        const int last = start + length - 1;
        for (int j = 0; j < 4; ++j) {
          // 0x80 makes a zero byte.
          shape.shuffle[4 * k + j] = static_cast<unsigned char>(j < length ? last - j : 0x80);
          shape.payload[4 * k + j] = j < 3 ? kPayload[length - 1][j] : 0;
        }
        shape.mask[k] = kMask[length - 1];
        shape.value[k] = kValue[length - 1];
        shape.floor[k] = kFloor[length - 1];
        start = last + 1;
      }
      consumed[lengths] = start;
    }
    for (int ends = 0; ends < 4096; ++ends) {
      int lengths = 0;
      int start = 0;
      bool fits = true;
      for (int k = 0; k < 4 && fits; ++k) {
        int last = start;
        while (last < 12 && (ends & (1 << last)) == 0) ++last;
        const int length = last - start + 1;
        fits = last < 12 && length <= 3;
        lengths = lengths * 3 + (length - 1);
        start = last + 1;
      }
      step[ends] = fits ? static_cast<std::uint16_t>(consumed[lengths] << 8 | lengths) : kNoStep;
    }
  }
};

constexpr StepTables kTables;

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
      _mm_maddubs_epi16(_mm_and_si128(lanes, vector(shape.payload)), _mm_set1_epi16(64 << 8 | 1));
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

bool Utf8Ssse3KernelBuilt() { return true; }

std::size_t DecodeUtf8Ssse3(const unsigned char* in, const unsigned char* stop,
                            const unsigned char* end, char16_t* out, std::size_t& units) {
  const unsigned char* const begin = in;
  char16_t* const outBegin = out;
  const __m128i zero = _mm_setzero_si128();
  // The masks of the 64 bytes at base are known before the steps that need them: base moves
  // 32 bytes at a time whatever the text holds, so the masks of the next 32 bytes are made
  // while the steps run, and a step waits only for the table entry of the step before it.
  // Steps start in the first 32 bytes; each one's 16 bytes and 13 mask bits lie inside the 64.
  if (in >= stop || end - in < 64) {
    units = 0;
    return 0;
  }
  const unsigned char* base = in;
  std::uint64_t nonAscii = 0;
  std::uint64_t continuation = 0;
  Masks(base, nonAscii, continuation, 0);
  Masks(base + 16, nonAscii, continuation, 16);
  Masks(base + 32, nonAscii, continuation, 32);
  Masks(base + 48, nonAscii, continuation, 48);
  unsigned position = 0;
  bool stuck = false;
  while (!stuck) {
    while (position < 32) {
      // Each step is worked out both as a run of ASCII and as four sequences, and takes
      // whichever goes further, without a branch: mixed text would mispredict one.
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + position));
      const unsigned asciiRun =
          LowestSetBit((static_cast<unsigned>(nonAscii >> position) & 0xFFFFu) | 0x10000u);
      // Bit i: byte i is the last of its sequence, for the next byte starts one.
      const unsigned entry =
          kTables.step[static_cast<unsigned>(~continuation >> (position + 1)) & 0xFFFu];
      if (entry == kNoStep) {
        stuck = true;
        break;
      }
      __m128i ok;
      const __m128i codePoints = DecodeLanes(v, kTables.shapes[entry & 0xFFu], ok);
      if (_mm_movemask_epi8(ok) != 0xFFFF) {
        stuck = true;
        break;
      }
      // Where the first four sequences are ASCII, both stores write the same units.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), LowHalves(codePoints));
      // asciiRun when it is 4 or more, else the step's: a select, not a branch.
      const unsigned takeAscii = 0u - static_cast<unsigned>(asciiRun >= 4);
      position += ((entry >> 8) & ~takeAscii) | (asciiRun & takeAscii);
      out += (4u & ~takeAscii) | (asciiRun & takeAscii);
    }
    if (stuck) break;
    base += 32;
    position -= 32;
    if (base + position >= stop || end - base < 64) break;
    nonAscii >>= 32;
    continuation >>= 32;
    Masks(base + 32, nonAscii, continuation, 32);
    Masks(base + 48, nonAscii, continuation, 48);
  }
  in = base + position;
  units = static_cast<std::size_t>(out - outBegin);
  return static_cast<std::size_t>(in - begin);
}

#else

bool Utf8Ssse3KernelBuilt() { return false; }

std::size_t DecodeUtf8Ssse3(const unsigned char*, const unsigned char*, const unsigned char*,
                            char16_t*, std::size_t& units) {
  units = 0;
  return 0;
}

#endif

}  // namespace core
