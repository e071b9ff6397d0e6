// The details figures: the recount's own pass for the main figures, then one pass of its own
// for the UTF-8 length and the manuscript-paper rows.
#include "core/text_details.h"

#include "core/text_details_kernel.h"

#include "core/simd.h"
#include "core/simd_ops.h"

namespace core {
namespace {

TextFigures Measure(std::u16string_view text, const TextStats& counted, Kernel kernel) {
  TextFigures f;
  f.stats = counted;

  detail::FigureScan scan;
  scan.p = text.data();
  scan.size = text.size();
  if (!text.empty()) scan.layout.StartParagraph();  // an empty text fills no row
  std::size_t done = 0;
#if COUNTORA_AVX2_KERNELS
  if (kernel == Kernel::Avx2) done = detail::ScanFiguresAvx2(scan);
#endif
#if COUNTORA_SSE2
  // SSE2 for SSE2 and SSSE3, and for what is too short for the AVX2 loop's step.
  if (kernel != Kernel::Scalar && done == 0) done = detail::ScanFiguresVector<detail::Sse2Ops>(scan);
#else
  (void)kernel;
#endif
  scan.ScalarRange(done, text.size());
  scan.Finish();

  const auto units = static_cast<std::int64_t>(text.size());
  const auto breaks = static_cast<std::int64_t>(f.stats.lines) - 1;
  const std::int64_t singleByteUnits = 2 * units - static_cast<std::int64_t>(f.stats.bytes);
  f.utf16Bytes = 2 * units;
  // 1 byte below U+0080, 2 below U+0800, 3 above; a pair's two units are 4 bytes, not 6.
  f.utf8Bytes = units + (units - static_cast<std::int64_t>(scan.ascii)) +
                (units - static_cast<std::int64_t>(scan.below800)) -
                static_cast<std::int64_t>(scan.pairedUnits);
  f.halfWidth = singleByteUnits - 2 * breaks;
  f.fullWidth = units - singleByteUnits;
  f.manuscript.rows = scan.layout.Rows();
  return f;
}

}  // namespace

TextFigures MeasureText(std::u16string_view text) { return MeasureTextWith(text, BestKernel()); }

TextFigures MeasureCountedText(std::u16string_view text, const TextStats& counted) {
  return Measure(text, counted, BestKernel());
}

TextFigures MeasureTextWith(std::u16string_view text, Kernel kernel) {
  return Measure(text, CountTextWith(text, kernel), kernel);
}

}  // namespace core
