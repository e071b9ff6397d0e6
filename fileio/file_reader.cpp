// Reading a whole file into memory.
#include "fileio/file_reader.h"

#include <algorithm>
#include <new>
#include <utility>

#include "win/handle.h"

namespace fileio {
namespace {
std::function<void(std::size_t)>& ChunkHook() {
  static std::function<void(std::size_t)> hook;
  return hook;
}

ReadResult Failed(DWORD code) {
  ReadResult result;
  result.error = MakeSystemError(code);
  return result;
}
}  // namespace

void SetReadChunkHook(std::function<void(std::size_t bytesRead)> hook) { ChunkHook() = std::move(hook); }

ReadResult ReadFileBytes(const std::wstring& path, DWORD chunkBytes) {
  win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.IsValid()) return Failed(::GetLastError());

  // The size is 64-bit: a file over 4 GB is refused whole, never read as its size modulo 4 GB.
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.Get(), &size)) return Failed(::GetLastError());
  if (size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > kMaxFileBytes) {
    return Failed(ERROR_FILE_TOO_LARGE);
  }

  ReadResult result;
  try {
    result.bytes.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return Failed(ERROR_NOT_ENOUGH_MEMORY);
  }
  const DWORD chunk = std::max<DWORD>(chunkBytes, 1);
  std::size_t done = 0;
  while (done < result.bytes.size()) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(chunk, result.bytes.size() - done));
    if (ChunkHook()) ChunkHook()(done);
    DWORD got = 0;
    if (!::ReadFile(file.Get(), result.bytes.data() + done, wanted, &got, nullptr)) {
      return Failed(::GetLastError());
    }
    if (got == 0) break;  // the file has shrunk since its size was taken
    done += got;
  }
  result.bytes.resize(done);
  return result;
}

}  // namespace fileio
