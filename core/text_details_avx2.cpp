// The details pass's vector loop for CPUs with AVX2, chosen at run time. This file alone is
// built with AVX2 code generation enabled.
#include "core/simd.h"
#include "core/simd_ops.h"
#include "core/text_details_kernel.h"

#if COUNTORA_AVX2_KERNELS
#if !defined(__AVX2__) && !defined(_MSC_VER)
#error "this source must be built with AVX2 code generation (core/CMakeLists.txt)"
#endif

namespace core::detail {
void ScanFigureBlockAvx2(const char16_t* p, std::size_t units, FigureMasks& masks) {
  ScanFigureBlock<Avx2Ops>(p, units, masks);
}

}  // namespace core::detail

#endif
