// The details pass's vector loop for CPUs with AVX-512 (F and BW), chosen at run time. This
// file alone is built with AVX-512 code generation enabled.
#include "core/simd.h"
#include "core/simd_ops.h"
#include "core/text_details_kernel.h"

#if COUNTORA_AVX512_KERNELS
#if !defined(__AVX512BW__) && !defined(_MSC_VER)
#error "this source must be built with AVX-512 code generation (core/CMakeLists.txt)"
#endif

namespace core::detail {
void ScanFigureBlockAvx512(const char16_t* p, std::size_t units, FigureMasks& masks) {
  ScanFigureBlock<Avx512Ops>(p, units, masks);
}
}  // namespace core::detail

#endif
