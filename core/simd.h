// What vector code each build may use, decided here and nowhere else, and the kernels: one
// enumeration for every function with vector paths (the recount, the details pass, the UTF-8
// decoder), and the list of those this build has and this processor runs.
//
// A build configured with COUNTORA_SIMD=OFF defines COUNTORA_SCALAR_ONLY: every vector path is
// left out, so the scalar fallbacks are compiled and tested on their own.
#pragma once

#include <vector>

// SSE2: part of every x86-64 processor, so used without a run-time check.
#if !defined(COUNTORA_SCALAR_ONLY) && (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#define COUNTORA_SSE2 1
#include <emmintrin.h>
#else
#define COUNTORA_SSE2 0
#endif

// SSSE3 and AVX2 kernels are built on x86 only, each in a source of its own compiled for its
// instruction set (core/CMakeLists.txt), and run only where the processor has it.
#if !defined(COUNTORA_SCALAR_ONLY) && (defined(__x86_64__) || defined(_M_X64) || defined(__i386__) || defined(_M_IX86))
#define COUNTORA_SSSE3_KERNELS 1
#else
#define COUNTORA_SSSE3_KERNELS 0
#endif
#if !defined(COUNTORA_SCALAR_ONLY) && (defined(__x86_64__) || defined(_M_X64))
#define COUNTORA_AVX2_KERNELS 1
#define COUNTORA_AVX512_KERNELS 1
#else
#define COUNTORA_AVX2_KERNELS 0
#define COUNTORA_AVX512_KERNELS 0
#endif

namespace core {

// Narrowest first. A function asked for a kernel runs its widest path at or below it: the
// recount has no SSSE3 path and runs SSE2 for Ssse3; the UTF-8 decoder has no SSE2 kernel and
// runs scalar for Sse2. Avx512 (F and BW) has paths in the byte count's UTF-8 loop and the
// details pass's lane work; everything else runs AVX2 for it.
enum class Kernel { Scalar, Sse2, Ssse3, Avx2, Avx512 };

// The kernels this build has and this processor runs, narrowest first; Scalar always.
[[nodiscard]] const std::vector<Kernel>& RunnableKernels();
[[nodiscard]] bool CanRun(Kernel kernel);
// The widest of RunnableKernels: what the program uses.
[[nodiscard]] Kernel BestKernel();
[[nodiscard]] const char* KernelName(Kernel kernel);

}  // namespace core
