// The details pass's vector loop for CPUs with AVX2, chosen at run time. This file alone is
// built with AVX2 code generation enabled.
#include "core/simd.h"
#include "core/text_details_kernel.h"

#if COUNTORA_AVX2_KERNELS
#if !defined(__AVX2__) && !defined(_MSC_VER)
#error "this source must be built with AVX2 code generation (core/CMakeLists.txt)"
#endif
#include <immintrin.h>

namespace core::detail {
namespace {

struct Avx2Ops {
  using V = __m256i;
  static constexpr std::size_t kLanes = 16;
  static V Load(const char16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static V Set1(short x) { return _mm256_set1_epi16(x); }
  static V Zero() { return _mm256_setzero_si256(); }
  static V CmpEq(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Sub(V a, V b) { return _mm256_sub_epi16(a, b); }
  static std::uint32_t MoveMask(V a) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(a)); }
  static std::uint64_t Sum(V acc) {
    alignas(32) std::int32_t parts[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(parts), _mm256_madd_epi16(acc, _mm256_set1_epi16(1)));
    std::uint64_t total = 0;
    for (std::int32_t part : parts) total += static_cast<std::uint64_t>(part);
    return total;
  }
};

}  // namespace

std::size_t ScanFiguresAvx2(FigureScan& scan) { return ScanFiguresVector<Avx2Ops>(scan); }

}  // namespace core::detail

#endif
