// The recount's vector loop for CPUs with AVX2, chosen at run time. This file alone is built
// with AVX2 code generation enabled.
#include "core/simd.h"
#include "core/simd_ops.h"
#include "core/text_stats_kernel.h"

#if COUNTORA_AVX2_KERNELS
#if !defined(__AVX2__) && !defined(_MSC_VER)
#error "this source must be built with AVX2 code generation (core/CMakeLists.txt)"
#endif

namespace core::detail {
std::size_t CountAvx2(const char16_t* p, std::size_t size, RawCounts& c) {
  return CountVector<Avx2Ops>(p, size, c);
}
std::size_t CountOpenedAvx2(const char16_t* p, std::size_t size, RawCounts& c) {
  return CountVector<Avx2Ops, true>(p, size, c);
}

}  // namespace core::detail

#else

namespace core::detail {
std::size_t CountAvx2(const char16_t*, std::size_t, RawCounts&) { return 0; }
std::size_t CountOpenedAvx2(const char16_t*, std::size_t, RawCounts&) { return 0; }
}  // namespace core::detail

#endif
