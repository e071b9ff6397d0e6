// The list of runnable kernels, made once from what was built and what the processor has.
#include "core/simd.h"

#include "core/cpu_features.h"

namespace core {

const std::vector<Kernel>& RunnableKernels() {
  static const std::vector<Kernel> kernels = [] {
    std::vector<Kernel> list{Kernel::Scalar};
    if (COUNTORA_SSE2) list.push_back(Kernel::Sse2);
    // The build macro, 0 or 1, is tested first, so the processor is not asked about a kernel the
    // build leaves out.
    if (COUNTORA_SSSE3_KERNELS && CpuHasSsse3()) list.push_back(Kernel::Ssse3);
    if (COUNTORA_AVX2_KERNELS && CpuHasAvx2()) {
      list.push_back(Kernel::Avx2);
      // Nested, so Avx512 is listed only after Avx2 and stays last.
      if (COUNTORA_AVX512_KERNELS && CpuHasAvx512()) list.push_back(Kernel::Avx512);
    }
    return list;
  }();
  return kernels;
}

bool CanRun(Kernel kernel) {
  for (Kernel k : RunnableKernels()) {
    if (k == kernel) return true;
  }
  return false;
}

Kernel BestKernel() {
  // The last entry is the widest only while the list is filled in rising order; Scalar, added
  // unconditionally, keeps back() valid.
  static const Kernel best = RunnableKernels().back();
  return best;
}

const char* KernelName(Kernel kernel) {
  switch (kernel) {
    case Kernel::Scalar:
      return "scalar";
    case Kernel::Sse2:
      return "SSE2";
    case Kernel::Ssse3:
      return "SSSE3";
    case Kernel::Avx2:
      return "AVX2";
    case Kernel::Avx512:
      return "AVX-512";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

}  // namespace core
