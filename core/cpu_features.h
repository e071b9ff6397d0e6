// What the processor can run, asked once by the code that picks a vector path at run time.
#pragma once

namespace core {

[[nodiscard]] bool CpuHasSsse3();
// AVX2 in the processor, and the system saving the YMM registers.
[[nodiscard]] bool CpuHasAvx2();

}  // namespace core
