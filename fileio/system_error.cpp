// The system's own text for an error code.
#include "fileio/system_error.h"

#include "win/local_memory.h"

namespace fileio {

SystemError MakeSystemError(DWORD code) {
  SystemError error;
  error.code = code;
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // The system allocated the text with LocalAlloc (FORMAT_MESSAGE_ALLOCATE_BUFFER).
  const win::LocalMemory text(buffer);
  if (length != 0 && buffer != nullptr) {
    error.text.assign(buffer, length);
    while (!error.text.empty() &&
           (error.text.back() == L'\r' || error.text.back() == L'\n' || error.text.back() == L' ')) {
      error.text.pop_back();
    }
  }
  return error;
}

}  // namespace fileio
