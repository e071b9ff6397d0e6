// What the processor can run, asked once by the code that picks a vector path at run time.
#pragma once

namespace core {

[[nodiscard]] bool CpuHasSsse3();
// AVX2 and POPCNT in the processor, and the system saving the YMM registers.
[[nodiscard]] bool CpuHasAvx2();
// AVX-512 F and BW, and the system saving the mask and ZMM registers.
[[nodiscard]] bool CpuHasAvx512();

}  // namespace core
