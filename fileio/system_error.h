// fileio/ owns the Win32 side of file input and output: the file dialogs, reading a file into
// bytes, writing the report, and the message box they are told through. Detecting and decoding
// the bytes is core/'s; when the user is told, and in which words, is app/'s.
#pragma once

#include <windows.h>

#include <string>

namespace fileio {

// A failed system call: its error code and the system's own text for it.
struct SystemError {
  DWORD code = ERROR_SUCCESS;
  std::wstring text;  // FormatMessageW's text without its closing line break; may be empty

  [[nodiscard]] explicit operator bool() const { return code != ERROR_SUCCESS; }
};

// The error for `code`, with the system's text in the user's language where it has one.
[[nodiscard]] SystemError MakeSystemError(DWORD code);

}  // namespace fileio
