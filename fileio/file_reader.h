// Reading a whole file into memory as bytes, by its UTF-16 path.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "fileio/system_error.h"

namespace fileio {

// The largest file the text area takes. Its text is held several times over (the edit window,
// the last counted text, the copy read for a count) at up to two UTF-16 units per byte (a lone
// LF becomes CR LF), so a quarter of a gigabyte already asks for a few gigabytes of memory.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20;
inline constexpr DWORD kReadChunkBytes = DWORD{16} << 20;

struct ReadResult {
  std::string bytes;  // the whole file; empty on failure
  SystemError error;  // ERROR_SUCCESS when the file was read
};

// Opens the path as it is (any script: no short form is needed) with read and write sharing,
// so a file another program holds open for writing can still be read, and reads it in chunks
// of `chunkBytes`. A file over kMaxFileBytes fails with ERROR_FILE_TOO_LARGE; a file that
// shrinks while it is read gives the bytes that were there. A folder fails (access denied).
[[nodiscard]] ReadResult ReadFileBytes(const std::wstring& path, DWORD chunkBytes = kReadChunkBytes);

// For tests: called before each chunk is read with the bytes read so far, so that a test can
// change the file under the reader at a known point. None in the program.
void SetReadChunkHook(std::function<void(std::size_t bytesRead)> hook);

}  // namespace fileio
