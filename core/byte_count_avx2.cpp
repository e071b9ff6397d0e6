// The byte count's vector loop for CPUs with AVX2, chosen at run time. This file alone is
// built with AVX2 code generation enabled.
#include "core/byte_count_kernel.h"
#include "core/simd.h"
#include "core/simd_ops.h"

#if COUNTORA_AVX2_KERNELS
#if !defined(__AVX2__) && !defined(_MSC_VER)
#error "this source must be built with AVX2 code generation (core/CMakeLists.txt)"
#endif

namespace core::detail {
std::size_t CountAsciiAvx2(const unsigned char* in, const unsigned char* stop, ByteTally& t,
                           bool& afterCr) {
  return CountAsciiVector<Avx2Ops>(in, stop, t, afterCr);
}
}  // namespace core::detail

#else

namespace core::detail {
std::size_t CountAsciiAvx2(const unsigned char*, const unsigned char*, ByteTally&, bool&) {
  return 0;
}
}  // namespace core::detail

#endif
