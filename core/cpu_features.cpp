// Processor features for the run-time choice of vector paths. Built without any instruction
// set switch, so asking is safe on every x86-64 processor.
#include "core/cpu_features.h"

#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <immintrin.h>
#include <intrin.h>
#endif

namespace core {

bool CpuHasSsse3() {
#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
  int info[4] = {};
  __cpuid(info, 1);
  return (info[2] & (1 << 9)) != 0;
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
  return __builtin_cpu_supports("ssse3");
#else
  return false;
#endif
}

bool CpuHasAvx2() {
#if defined(_MSC_VER) && defined(_M_X64)
  int info[4] = {};
  __cpuid(info, 0);
  if (info[0] < 7) return false;
  __cpuid(info, 1);
  const bool osxsave = (info[2] & (1 << 27)) != 0;
  const bool avx = (info[2] & (1 << 28)) != 0;
  const bool popcnt = (info[2] & (1 << 23)) != 0;
  if (!osxsave || !avx || !popcnt || (_xgetbv(0) & 0x6) != 0x6) return false;  // the OS saves YMM state
  __cpuidex(info, 7, 0);
  return (info[1] & (1 << 5)) != 0;
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
  // Checks the CPU bit and that the OS saves the YMM registers.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

bool CpuHasAvx512() {
#if defined(_MSC_VER) && defined(_M_X64)
  if (!CpuHasAvx2()) return false;
  // Opmask, the upper halves of ZMM0-15 and ZMM16-31, besides the SSE and YMM state.
  if ((_xgetbv(0) & 0xE6) != 0xE6) return false;
  int info[4] = {};
  __cpuidex(info, 7, 0);
  return (info[1] & (1 << 16)) != 0 && (info[1] & (1 << 30)) != 0;  // F, BW
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
  // These too check that the OS saves the registers.
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
  return false;
#endif
}

}  // namespace core
