// The grapheme count's vector scan for CPUs with AVX2, chosen at run time. This file alone is
// built with AVX2 code generation enabled.
#include "core/simd.h"
#include "core/simd_ops.h"
#include "core/grapheme_kernel.h"

#if COUNTORA_AVX2_KERNELS
#if !defined(__AVX2__) && !defined(_MSC_VER)
#error "this source must be built with AVX2 code generation (core/CMakeLists.txt)"
#endif

namespace core::detail {

std::size_t SkipPlainUnitsAvx2(const char16_t* p, std::size_t size) {
  return SkipPlainUnits<Avx2Ops>(p, size);
}

}  // namespace core::detail

#endif
