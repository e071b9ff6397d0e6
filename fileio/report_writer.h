// Writing the count report's bytes to a file, creating or replacing it.
#pragma once

#include <string>
#include <string_view>

#include "fileio/system_error.h"

namespace fileio {

// Writes `bytes` to a new file beside `path` and moves it into place, replacing any file of
// that name, so a write that fails half-way never leaves a half report and the old file stays
// as it was. On failure nothing is left behind and the error says why.
[[nodiscard]] SystemError WriteFileReplacing(const std::wstring& path, std::string_view bytes);

}  // namespace fileio
