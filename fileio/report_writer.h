// Writing a file whole or not at all (the count report, the kept text), creating or replacing it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fileio/system_error.h"

namespace fileio {

// Writes `bytes` to a new file beside `path` and moves it into place, replacing any file of
// that name, so a write that fails half-way never leaves a half report and the old file stays
// as it was. On failure nothing is left behind and the error says why.
[[nodiscard]] SystemError WriteFileReplacing(const std::wstring& path, std::string_view bytes);
// The same for a file made of pieces written one after the other (a header, then a text that
// is not copied to join it).
[[nodiscard]] SystemError WriteFileReplacing(const std::wstring& path, std::initializer_list<std::string_view> pieces);

// For tests: called on the writing thread once the temporary is written, flushed and closed,
// before it is moved into place; false stops the write there, as a kill would, leaving the
// temporary behind (the write fails with ERROR_OPERATION_ABORTED). None in the program.
void SetBeforeMoveHook(std::function<bool(const std::wstring& temporaryPath)> hook);

}  // namespace fileio
