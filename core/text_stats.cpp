// The recount behind every change of the text: one pass, no conversion.
#include "core/text_stats.h"

#include "core/text_stats_kernel.h"

#include "core/simd.h"
#include "core/simd_ops.h"

namespace core {
namespace {

using detail::RawCounts;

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

void CountOpenedScalarRange(const char16_t* p, std::size_t begin, std::size_t end,
                            std::size_t size, RawCounts& c) {
  CountScalarRange(p, begin, end, size, c);
  for (std::size_t i = begin; i < end; ++i) {
    c.nuls += p[i] == u'\0';
    c.crs += p[i] == u'\r';
    c.lfs += p[i] == u'\n';
  }
}

// The vector loop for `kernel` (AVX2, or SSE2 for SSE2 and SSSE3); returns how far it counted,
// 0 for scalar. The answer is the same on every path.
std::size_t CountFast(const char16_t* p, std::size_t size, RawCounts& c, Kernel kernel) {
  if (kernel >= Kernel::Avx2) return detail::CountAvx2(p, size, c);
#if COUNTORA_SSE2
  if (kernel != Kernel::Scalar) return detail::CountVector<detail::Sse2Ops>(p, size, c);
#endif
  (void)p;
  (void)size;
  (void)c;
  return 0;
}

TextStats Finish(std::size_t size, const RawCounts& c) {
  // A text held in memory has fewer than 2^62 units, so none of these can overflow.
  TextStats s;
  const auto units = static_cast<std::int64_t>(size);
  const auto crlf = static_cast<std::int64_t>(c.crlf);
  s.lines = crlf + 1;
  s.characters = units - crlf;
  s.bytes = 2 * units - static_cast<std::int64_t>(c.singleByte);
  s.halfWidthSpaces = static_cast<std::int64_t>(c.spaces);
  s.fullWidthSpaces = static_cast<std::int64_t>(c.fullSpaces);
  s.tabs = static_cast<std::int64_t>(c.tabs);
  return s;
}

}  // namespace

TextStats CountTextScalar(std::u16string_view text) { return CountTextWith(text, Kernel::Scalar); }

TextStats CountText(std::u16string_view text) { return CountTextWith(text, BestKernel()); }

TextStats CountTextWith(std::u16string_view text, Kernel kernel) {
  RawCounts c;
  const std::size_t done = CountFast(text.data(), text.size(), c, kernel);
  CountScalarRange(text.data(), done, text.size(), text.size(), c);
  return Finish(text.size(), c);
}

OpenedScan ScanOpenedText(std::u16string_view text, Kernel kernel) {
  RawCounts c;
  std::size_t done = 0;
  if (kernel >= Kernel::Avx2) {
    done = detail::CountOpenedAvx2(text.data(), text.size(), c);
#if COUNTORA_SSE2
  } else if (kernel != Kernel::Scalar) {
    done = detail::CountVector<detail::Sse2Ops, true>(text.data(), text.size(), c);
#endif
  }
  CountOpenedScalarRange(text.data(), done, text.size(), text.size(), c);
  OpenedScan scan;
  scan.nuls = static_cast<std::int64_t>(c.nuls);
  scan.crLf = static_cast<std::int64_t>(c.crlf);
  scan.loneCrs = static_cast<std::int64_t>(c.crs - c.crlf);
  scan.loneLfs = static_cast<std::int64_t>(c.lfs - c.crlf);
  // Each NUL becomes U+FFFD, two bytes; each lone break gains a unit of one byte and is a line.
  c.singleByte -= c.nuls;
  scan.stats = Finish(text.size(), c);
  const std::int64_t lone = scan.loneCrs + scan.loneLfs;
  scan.stats.bytes += lone;
  scan.stats.lines += lone;
  return scan;
}

TextStats ApplyCountOptions(TextStats s, const CountOptions& options) {
  if (!options.lineBreaks) {
    const std::int64_t breaks = s.lines - 1;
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
