// Lone CR and LF to CR LF, for text entering the text area (files and the clipboard). A file's
// text can be a gigabyte, so both passes go eight units at a time where the processor allows
// and the scalar code only handles the blocks that hold a break.
#include "core/line_breaks.h"

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define COUNTORA_HAVE_SSE2 1
#include <emmintrin.h>
#endif

namespace core {
namespace {

constexpr char16_t kCr = u'\r';
constexpr char16_t kLf = u'\n';

inline bool IsLoneBreakAt(const char16_t* p, std::size_t i, std::size_t size) {
  if (p[i] == kLf) return i == 0 || p[i - 1] != kCr;
  if (p[i] == kCr) return i + 1 == size || p[i + 1] != kLf;
  return false;
}

#if COUNTORA_HAVE_SSE2
inline __m128i Load(const char16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Two mask bits per unit that is a CR or an LF.
inline int BreakMask(__m128i v) {
  return _mm_movemask_epi8(
      _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(kCr)), _mm_cmpeq_epi16(v, _mm_set1_epi16(kLf))));
}

#endif

// Counts the lone breaks; with kReplaceNuls it also turns each NUL into U+FFFD on the way, so
// that an opened file's text is cleaned in the same pass.
template <bool kReplaceNuls>
std::size_t CountLoneBreaks(char16_t* p, std::size_t size) {
  if (size == 0) return 0;
  auto scalarStep = [p, size](std::size_t i) -> std::size_t {
    if (kReplaceNuls && p[i] == u'\0') p[i] = u'\uFFFD';
    return IsLoneBreakAt(p, i, size) ? 1 : 0;
  };
  std::size_t lone = scalarStep(0);
  std::size_t i = 1;
#if COUNTORA_HAVE_SSE2
  // Each unit is looked at with the one before it and the one after it. A lone break adds one
  // to its 16-bit lane, which is added up before it can overflow.
  const __m128i cr = _mm_set1_epi16(kCr);
  const __m128i lf = _mm_set1_epi16(kLf);
  const __m128i zero = _mm_setzero_si128();
  const __m128i replacement = _mm_set1_epi16(static_cast<short>(0xFFFD));
  auto sumLanes = [](__m128i lanes) {
    alignas(16) std::int32_t parts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(parts), _mm_madd_epi16(lanes, _mm_set1_epi16(1)));
    return static_cast<std::size_t>(parts[0]) + static_cast<std::size_t>(parts[1]) +
           static_cast<std::size_t>(parts[2]) + static_cast<std::size_t>(parts[3]);
  };
  __m128i lanes = _mm_setzero_si128();
  int blocksInLanes = 0;
  for (; i + 9 <= size; i += 8) {
    __m128i v = Load(p + i);
    if (kReplaceNuls) {
      const __m128i isNul = _mm_cmpeq_epi16(v, zero);
      if (_mm_movemask_epi8(isNul) != 0) {
        v = _mm_or_si128(_mm_andnot_si128(isNul, v), _mm_and_si128(isNul, replacement));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
      }
    }
    const __m128i isCr = _mm_cmpeq_epi16(v, cr);
    const __m128i isLf = _mm_cmpeq_epi16(v, lf);
    if (_mm_movemask_epi8(_mm_or_si128(isCr, isLf)) == 0) continue;
    const __m128i afterCr = _mm_cmpeq_epi16(Load(p + i - 1), cr);
    const __m128i beforeLf = _mm_cmpeq_epi16(Load(p + i + 1), lf);
    const __m128i loneUnits =
        _mm_or_si128(_mm_andnot_si128(afterCr, isLf), _mm_andnot_si128(beforeLf, isCr));
    lanes = _mm_sub_epi16(lanes, loneUnits);  // a match is -1
    if (++blocksInLanes == 32767) {
      lone += sumLanes(lanes);
      lanes = _mm_setzero_si128();
      blocksInLanes = 0;
    }
  }
  lone += sumLanes(lanes);
#endif
  for (; i < size; ++i) lone += scalarStep(i);
  return lone;
}

// Widens text[0, oldSize) to CR LF breaks in the same buffer, from the back, so that nothing
// is overwritten before it is read. text.size() is already oldSize + the lone break count.
void WidenFromBack(std::u16string& text, std::size_t oldSize) {
  char16_t* p = &text[0];
  std::size_t from = oldSize;  // text[0, from) is still to be moved
  std::size_t to = text.size();
  while (to != from) {  // once they meet, the rest is already in place
#if COUNTORA_HAVE_SSE2
    if (from >= 8) {
      const __m128i v = Load(p + from - 8);
      if (BreakMask(v) == 0) {
        // The store lands at or after the block just read, never on a unit still to be read.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + to - 8), v);
        from -= 8;
        to -= 8;
        continue;
      }
    }
#endif
    // A block with a break: unit by unit. A CR whose LF came after it was taken with that LF,
    // so a CR met here is lone.
    for (int k = 0; k < 8 && to != from; ++k) {
      const char16_t c = p[--from];
      if (c == kLf || c == kCr) {
        if (c == kLf && from > 0 && p[from - 1] == kCr) --from;
        p[--to] = kLf;
        p[--to] = kCr;
      } else {
        p[--to] = c;
      }
    }
  }
}

// Widens p[0, size) into out, which has room for the size and the lone break count.
void WidenInto(const char16_t* p, std::size_t size, char16_t* out) {
  std::size_t from = 0;
  std::size_t to = 0;
  while (from < size) {
#if COUNTORA_HAVE_SSE2
    if (size - from >= 8) {
      const __m128i v = Load(p + from);
      if (BreakMask(v) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + to), v);
        from += 8;
        to += 8;
        continue;
      }
    }
#endif
    for (int k = 0; k < 8 && from < size; ++k) {
      const char16_t c = p[from++];
      if (c == kLf || c == kCr) {
        if (c == kCr && from < size && p[from] == kLf) ++from;
        out[to++] = kCr;
        out[to++] = kLf;
      } else {
        out[to++] = c;
      }
    }
  }
}

template <bool kReplaceNuls>
void Normalize(std::u16string& text) {
  const std::size_t oldSize = text.size();
  if (oldSize == 0) return;
  const std::size_t lone = CountLoneBreaks<kReplaceNuls>(&text[0], oldSize);
  if (lone == 0) return;
  const std::size_t newSize = oldSize + lone;
  if (text.capacity() < newSize) {
    std::u16string widened(newSize, u'\0');
    WidenInto(text.data(), oldSize, &widened[0]);
    text.swap(widened);
    return;
  }
  text.resize(newSize);
  WidenFromBack(text, oldSize);
}

}  // namespace

std::u16string NormalizeLineBreaks(std::u16string text) {
  Normalize<false>(text);
  return text;
}

std::u16string NormalizeOpenedText(std::u16string text) {
  Normalize<true>(text);
  return text;
}

}  // namespace core
