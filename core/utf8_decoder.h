// The UTF-8 decoder's ways of doing its work, for the tests: all give the same result, and
// DecodeUtf8 takes the widest one that the processor runs.
#pragma once

#include <string_view>

#include "core/decode.h"

namespace core {

enum class Utf8Kernel { Scalar, Ssse3, Avx2 };

// Whether the kernel was built and this processor runs it.
[[nodiscard]] bool CanRunUtf8Kernel(Utf8Kernel kernel);

// DecodeUtf8 with that kernel, which must be one that CanRunUtf8Kernel allows.
[[nodiscard]] DecodeResult DecodeUtf8With(Utf8Kernel kernel, std::string_view bytes);

}  // namespace core
