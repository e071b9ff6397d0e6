// The recount behind every change of the text: one pass, no conversion.
#include "core/text_stats.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define COUNTORA_HAVE_SSE2 1
#include <emmintrin.h>
#endif

namespace core {
namespace {

struct RawCounts {
  std::uint64_t singleByte = 0;
  std::uint64_t crlf = 0;
  std::uint64_t spaces = 0;
  std::uint64_t fullSpaces = 0;
  std::uint64_t tabs = 0;
};

inline bool IsSingleByte(char16_t u) {
  // ASCII and half-width katakana are one byte in code page 932.
  return u < 0x80 || static_cast<std::uint16_t>(u - 0xFF61) < 0x3F;
}

void CountScalarRange(const char16_t* p, std::size_t begin, std::size_t end, std::size_t size,
                      RawCounts& c) {
  for (std::size_t i = begin; i < end; ++i) {
    const char16_t u = p[i];
    c.singleByte += IsSingleByte(u);
    c.spaces += u == u' ';
    c.fullSpaces += u == u'\u3000';
    c.tabs += u == u'\t';
    c.crlf += (u == u'\r') & (i + 1 < size && p[i + 1] == u'\n');
  }
}

#if COUNTORA_HAVE_SSE2
// Eight units at a time. Each comparison yields 0xFFFF per matching lane; subtracting it adds
// one to a 16-bit lane counter, which is widened before it can overflow.
std::size_t CountSse2(const char16_t* p, std::size_t size, RawCounts& c) {
  if (size < 9) return 0;
  const std::size_t vectorEnd = ((size - 1) / 8) * 8;  // p[i + 8] must exist for the LF look
  const __m128i asciiMask = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i kanaBase = _mm_set1_epi16(static_cast<short>(0xFF61));
  const __m128i signBias = _mm_set1_epi16(static_cast<short>(0x8000));
  const __m128i kanaLimit = _mm_set1_epi16(static_cast<short>(0x3F - 0x8000));
  const __m128i zero = _mm_setzero_si128();
  const __m128i space = _mm_set1_epi16(0x20);
  const __m128i fullSpace = _mm_set1_epi16(0x3000);
  const __m128i tab = _mm_set1_epi16(0x09);
  const __m128i cr = _mm_set1_epi16(0x0D);
  const __m128i lf = _mm_set1_epi16(0x0A);
  const __m128i ones = _mm_set1_epi16(1);

  auto widen = [&](__m128i acc) {
    // Lanes hold at most kFlush < 32768, so the signed multiply-add is exact.
    const __m128i sums = _mm_madd_epi16(acc, ones);
    alignas(16) std::int32_t parts[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(parts), sums);
    return static_cast<std::uint64_t>(parts[0]) + static_cast<std::uint64_t>(parts[1]) +
           static_cast<std::uint64_t>(parts[2]) + static_cast<std::uint64_t>(parts[3]);
  };

  constexpr std::size_t kFlush = 32767 * 8;
  std::size_t i = 0;
  while (i < vectorEnd) {
    const std::size_t blockEnd = (vectorEnd - i > kFlush) ? i + kFlush : vectorEnd;
    __m128i single = zero, sp = zero, fsp = zero, tb = zero, crlf = zero;
    for (; i < blockEnd; i += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
      const __m128i isAscii = _mm_cmpeq_epi16(_mm_and_si128(v, asciiMask), zero);
      const __m128i kana = _mm_xor_si128(_mm_sub_epi16(v, kanaBase), signBias);
      const __m128i isKana = _mm_cmplt_epi16(kana, kanaLimit);
      single = _mm_sub_epi16(single, _mm_or_si128(isAscii, isKana));
      sp = _mm_sub_epi16(sp, _mm_cmpeq_epi16(v, space));
      fsp = _mm_sub_epi16(fsp, _mm_cmpeq_epi16(v, fullSpace));
      tb = _mm_sub_epi16(tb, _mm_cmpeq_epi16(v, tab));
      crlf = _mm_sub_epi16(crlf, _mm_and_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(next, lf)));
    }
    c.singleByte += widen(single);
    c.spaces += widen(sp);
    c.fullSpaces += widen(fsp);
    c.tabs += widen(tb);
    c.crlf += widen(crlf);
  }
  return vectorEnd;
}
#endif

TextStats Finish(std::size_t size, const RawCounts& c) {
  TextStats s;
  const auto units = static_cast<std::int64_t>(size);
  const auto crlf = static_cast<std::int64_t>(c.crlf);
  s.lines = static_cast<std::int32_t>(crlf + 1);
  s.characters = static_cast<std::int32_t>(units - crlf);
  s.bytes = static_cast<std::int32_t>(2 * units - static_cast<std::int64_t>(c.singleByte));
  s.halfWidthSpaces = static_cast<std::int32_t>(c.spaces);
  s.fullWidthSpaces = static_cast<std::int32_t>(c.fullSpaces);
  s.tabs = static_cast<std::int32_t>(c.tabs);
  return s;
}

}  // namespace

TextStats CountTextScalar(std::u16string_view text) {
  RawCounts c;
  CountScalarRange(text.data(), 0, text.size(), text.size(), c);
  return Finish(text.size(), c);
}

TextStats CountText(std::u16string_view text) {
  RawCounts c;
  std::size_t done = 0;
#if COUNTORA_HAVE_SSE2
  done = CountSse2(text.data(), text.size(), c);
#endif
  CountScalarRange(text.data(), done, text.size(), text.size(), c);
  return Finish(text.size(), c);
}

TextStats ApplyCountOptions(TextStats s, const CountOptions& options) {
  if (!options.lineBreaks) {
    const std::int32_t breaks = s.lines - 1;
    s.characters -= breaks;
    s.bytes -= 2 * breaks;
  }
  if (!options.halfWidthSpaces) {
    s.characters -= s.halfWidthSpaces;
    s.bytes -= s.halfWidthSpaces;
  }
  if (!options.fullWidthSpaces) {
    s.characters -= s.fullWidthSpaces;
    s.bytes -= 2 * s.fullWidthSpaces;
  }
  if (!options.tabs) {
    s.characters -= s.tabs;
    s.bytes -= s.tabs;
  }
  return s;
}

std::int32_t fCountStr(std::u16string_view s, std::u16string_view org) {
  if (org.empty()) return 0;
  std::int32_t count = 0;
  for (std::size_t pos = s.find(org); pos != std::u16string_view::npos;
       pos = s.find(org, pos + org.size())) {
    ++count;
  }
  return count;
}

}  // namespace core
