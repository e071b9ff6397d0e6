// The grapheme count: the rules of UAX #29 (Unicode 15.0, section 3.1.1, GB1-GB999) walked one
// code point at a time, with a vector scan over the runs where they cannot join two units.
//
// The count is kept as what differs from the recount (core/grapheme_walker.h): CR LF pairs, tabs
// (always alone) and all spaces come from CountText, so the vector scan has nothing to count,
// only runs to pass over.
#include "core/grapheme_count.h"

#include <algorithm>
#include <cstdint>

#include "core/grapheme_kernel.h"
#include "core/grapheme_walker.h"
#include "core/simd.h"
#include "core/simd_ops.h"

namespace core {

namespace detail {
const GraphemePlainChecks kGraphemePlainChecks;
}  // namespace detail

namespace {

using detail::GraphemeTally;
using detail::GraphemeWalker;

// The length of the run of units in the plain ranges at p that `kernel`'s vector scan passes
// over: up to the first unit outside them, or to where its whole steps end; 0 for scalar.
std::size_t SkipPlain(const char16_t* p, std::size_t size, Kernel kernel) {
#if COUNTORA_AVX2_KERNELS
  if (kernel >= Kernel::Avx2) return detail::SkipPlainUnitsAvx2(p, size);
#endif
#if COUNTORA_SSE2
  if (kernel != Kernel::Scalar) return detail::SkipPlainUnits<detail::Sse2Ops>(p, size);
#endif
  (void)p;
  (void)size;
  (void)kernel;
  return 0;
}

}  // namespace

std::int64_t GraphemeCounts::Counted(const CountOptions& options) const {
  std::int64_t n = clusters;
  if (!options.lineBreaks) n -= lineBreaks;
  if (!options.halfWidthSpaces) n -= halfWidthSpaces;
  if (!options.fullWidthSpaces) n -= fullWidthSpaces;
  if (!options.tabs) n -= tabs;
  return n;
}

std::int64_t GraphemeCounts::CountedHalves(const CountOptions& options) const {
  std::int64_t n = halves;
  if (!options.lineBreaks) n -= lineBreaks;
  if (!options.halfWidthSpaces) n -= halfWidthSpaces;
  if (!options.fullWidthSpaces) n -= 2 * fullWidthSpaces;
  if (!options.tabs) n -= tabs;
  return n;
}

GraphemeCounts CountGraphemes(std::u16string_view text) {
  return CountGraphemesWith(text, CountText(text), BestKernel());
}

GraphemeCounts CountGraphemes(std::u16string_view text, const TextStats& counted) {
  return CountGraphemesWith(text, counted, BestKernel());
}

GraphemeCounts CountGraphemesWith(std::u16string_view text, const TextStats& counted,
                                  Kernel kernel) {
  return CountGraphemesKnowing(text, counted, detail::SumUnitHalves(text.data(), text.size()), kernel);
}

GraphemeCounts CountGraphemesKnowing(std::u16string_view text, const TextStats& counted,
                                     std::int64_t unitHalves, Kernel kernel) {
  const char16_t* p = text.data();
  const std::size_t size = text.size();
  GraphemeTally tally(p, size);
  std::size_t i = 0;
  while (i < size) {
    // The scan stops at the first unit outside the plain ranges, or where its steps end.
    i += SkipPlain(p + i, size - i, kernel);
    if (i == size) break;
    tally.At(i);
    i = std::max(i + 1, tally.Walked());
  }
  return tally.Counts(counted, unitHalves);
}

std::vector<std::size_t> GraphemeClusterStarts(std::u16string_view text) {
  std::vector<std::size_t> starts;
  GraphemeWalker walker;
  for (std::size_t i = 0; i < text.size();) {
    bool startsCluster = false;
    const std::size_t units = walker.Step(text.data(), i, text.size(), startsCluster);
    if (startsCluster) starts.push_back(i);
    i += units;
  }
  return starts;
}

}  // namespace core
