// The details figures: the recount's own pass for the main figures, then one pass of its own
// for the UTF-8 length, the manuscript-paper rows and the ruby filter's walk.
#include "core/text_details.h"

#include "core/text_details_kernel.h"

#include "core/simd.h"
#include "core/simd_ops.h"

namespace core {
namespace {

TextFigures Measure(std::u16string_view text, const TextStats& counted, Kernel kernel,
                    const ManuscriptFormat& format, ManuscriptIndex* index) {
  TextFigures f;
  f.stats = counted;

  detail::FigureScan scan;
  scan.p = text.data();
  scan.size = text.size();
  scan.layout = ManuscriptLayout(format.columns);
  detail::RubyTally rubyTally;
  detail::RubyWalker<detail::RubyTally> ruby(text, rubyTally);
  scan.ruby = &ruby;
  if (!text.empty()) scan.layout.StartParagraph();  // an empty text fills no row
  if (index != nullptr) {
    *index = ManuscriptIndex(format, text.size());
    scan.StartIndex(index);
  }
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
  f.manuscript.rowsPerPage = format.rows;
  f.graphemes = CountGraphemesWith(text, counted, kernel);
  f.withoutRuby = rubyTally.From(counted);
  return f;
}

}  // namespace

TextFigures MeasureText(std::u16string_view text, const ManuscriptFormat& format) {
  return MeasureTextWith(text, BestKernel(), format);
}

TextFigures MeasureCountedText(std::u16string_view text, const TextStats& counted,
                               const ManuscriptFormat& format, ManuscriptIndex* index) {
  return Measure(text, counted, BestKernel(), format, index);
}

TextFigures MeasureTextWith(std::u16string_view text, Kernel kernel, const ManuscriptFormat& format,
                            ManuscriptIndex* index) {
  return Measure(text, CountTextWith(text, kernel), kernel, format, index);
}

}  // namespace core
