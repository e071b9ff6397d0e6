// Writing a file through a temporary file in the same folder.
#include "fileio/report_writer.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "win/handle.h"

namespace fileio {
namespace {
constexpr DWORD kWriteChunkBytes = DWORD{16} << 20;
constexpr int kTemporaryNameTries = 16;
constexpr int kMoveTries = 20;
constexpr DWORD kMoveRetryMs = 25;

std::mutex hookMutex;
std::function<bool(const std::wstring&)> beforeMoveHook;

bool GoOnBeforeMove(const std::wstring& temporaryPath) {
  std::function<bool(const std::wstring&)> hook;
  {
    std::lock_guard<std::mutex> lock(hookMutex);
    hook = beforeMoveHook;
  }
  return !hook || hook(temporaryPath);
}

std::wstring HexDigits(DWORD value) {
  std::wstring digits(8, L'0');
  for (int i = 7; i >= 0; --i, value >>= 4)
    digits[static_cast<std::size_t>(i)] = L"0123456789abcdef"[value & 0xF];
  return digits;
}

// A new file next to `path` (same folder, so the move is a rename), created exclusively.
win::FileHandle CreateTemporaryBeside(const std::wstring& path, std::wstring& temporaryPath, DWORD& error) {
  const DWORD seed = ::GetCurrentProcessId() ^ ::GetTickCount();
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    temporaryPath = path + L"." + HexDigits(seed + static_cast<DWORD>(attempt)) + L".tmp";
    win::FileHandle file(::CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.IsValid()) return file;
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return win::FileHandle();
}

DWORD WriteAll(HANDLE file, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view bytes : pieces) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(kWriteChunkBytes, bytes.size() - done));
      DWORD written = 0;
      if (!::WriteFile(file, bytes.data() + done, wanted, &written, nullptr)) return ::GetLastError();
      if (written == 0) return ERROR_WRITE_FAULT;
      done += written;
    }
  }
  // The data reaches the disk before the name does, so a crash cannot leave an empty report.
  if (!::FlushFileBuffers(file)) return ::GetLastError();
  return ERROR_SUCCESS;
}
bool HeldByAnother(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

// Another program (a virus scanner, a backup, the search indexer) may hold the old file open
// for a moment, and then it cannot be replaced: the move is tried again for half a second.
DWORD MoveIntoPlace(const std::wstring& temporaryPath, const std::wstring& path) {
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < kMoveTries; ++attempt) {
    if (::MoveFileExW(temporaryPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return ERROR_SUCCESS;
    }
    error = ::GetLastError();
    if (!HeldByAnother(error)) break;
    ::Sleep(kMoveRetryMs);
  }
  return error;
}
}  // namespace

SystemError WriteFileReplacing(const std::wstring& path, std::string_view bytes) {
  return WriteFileReplacing(path, {bytes});
}

SystemError WriteFileReplacing(const std::wstring& path, std::initializer_list<std::string_view> pieces) {
  std::wstring temporaryPath;
  DWORD error = ERROR_SUCCESS;
  win::FileHandle file = CreateTemporaryBeside(path, temporaryPath, error);
  if (!file.IsValid()) return MakeSystemError(error);

  error = WriteAll(file.Get(), pieces);
  file.Reset();
  if (error == ERROR_SUCCESS && !GoOnBeforeMove(temporaryPath)) return MakeSystemError(ERROR_OPERATION_ABORTED);
  if (error == ERROR_SUCCESS) error = MoveIntoPlace(temporaryPath, path);
  if (error != ERROR_SUCCESS) {
    ::DeleteFileW(temporaryPath.c_str());
    return MakeSystemError(error);
  }
  return SystemError{};
}

void SetBeforeMoveHook(std::function<bool(const std::wstring& temporaryPath)> hook) {
  std::lock_guard<std::mutex> lock(hookMutex);
  beforeMoveHook = std::move(hook);
}

}  // namespace fileio
