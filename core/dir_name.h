// The folder part of a Windows path, as the Help menu gives the shell a working directory.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Everything before the last "\", without it; empty when the path holds no "\" (an address).
[[nodiscard]] std::u16string fGetDirName(std::u16string_view path);

}  // namespace core
