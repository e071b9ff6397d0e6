// The UTF-8 decoder's ways of doing its work, for the tests: all give the same result, and
// DecodeUtf8 takes the widest one that the processor runs.
#pragma once

#include <string_view>

#include "core/decode.h"
#include "core/simd.h"

namespace core {

// DecodeUtf8 with the widest of its kernels (scalar, SSSE3, AVX2) at or below `kernel`, which
// must be one of RunnableKernels().
[[nodiscard]] DecodeResult DecodeUtf8With(Kernel kernel, std::string_view bytes);

}  // namespace core
