// Reading, writing and putting aside the kept-text file.
#include "fileio/kept_text_file.h"

#include <windows.h>

#include <atomic>

#include "fileio/report_writer.h"
#include "win/handle.h"

namespace fileio {
namespace {

// Carries one text to disk and back, with `path` as the only link between calls. A write sends a
// header and the raw UTF-16 units through WriteFileReplacing; a read gives core::ReadKeptFile the
// file's size and a callback that draws bytes in order from the open handle. Reading and deleting
// both use Gone to tell an absent file from a real failure. The names for a refused file and for
// leftover temporaries are built from `path`.
std::wstring FolderOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// A missing folder counts as well as a missing file, since the folder does not exist before the
// first write.
bool Gone(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

std::atomic<DWORD> forcedWriteError{ERROR_SUCCESS};

// The path the system reaches through `handle`, or empty when it does not say.
std::wstring FinalPath(HANDLE handle) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length = ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                     FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return std::wstring();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.assign(length, L'\0');  // the size it needs, the closing NUL included
  }
  return std::wstring();
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// Whether `file`, opened by `path` without following a reparse point, is a regular file that
// is the folder's own entry.
bool IsOwnRegularFile(HANDLE file, const std::wstring& path) {
  if (::GetFileType(file) != FILE_TYPE_DISK) return false;  // a pipe, a console, a device
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) return false;
  if ((info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) return false;
  // Wine follows a Unix symbolic link even so, and shows no reparse point: the handle then
  // reaches a file whose final path is not the folder's own entry. The folder's final path is
  // compared, not the path as given, so that short names and substituted drives agree.
  const std::wstring reached = FinalPath(file);
  win::FileHandle folder(::CreateFileW(FolderOf(path).c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  const std::wstring folderPath = folder.IsValid() ? FinalPath(folder.Get()) : std::wstring();
  if (reached.empty() || folderPath.empty()) return true;  // nothing to compare: the attributes decide
  const auto slash = path.find_last_of(L"\\/");
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  return SameName(reached, folderPath + L"\\" + name);
}

}  // namespace

KeptPathKind KindOfKeptPath(const std::wstring& path) {
  // Opened for its attributes only: a pipe opened for reading would wait for a writer.
  win::FileHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.IsValid()) return Gone(::GetLastError()) ? KeptPathKind::Missing : KeptPathKind::File;
  return IsOwnRegularFile(file.Get(), path) ? KeptPathKind::File : KeptPathKind::NotAFile;
}

void FailKeptWritesForTests(DWORD code) { forcedWriteError = code; }

SystemError WriteKeptText(const std::wstring& path, std::wstring_view text, const core::KeptPlace& place) {
  if (const DWORD forced = forcedWriteError) return MakeSystemError(forced);
  // The move would replace a link, a pipe or a device in place; a folder cannot be replaced.
  if (KindOfKeptPath(path) == KeptPathKind::NotAFile) return SystemError{kErrorKeptNotAFile, std::wstring()};
  const std::u16string_view units(reinterpret_cast<const char16_t*>(text.data()), text.size());
  const std::string header = core::KeptFileHeader(units, place);
  // Windows is little-endian everywhere it runs, so the units' memory is the file's bytes.
  const std::string_view body(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  SystemError error = WriteFileReplacing(path, {header, body});
  if (error.code == ERROR_PATH_NOT_FOUND) {
    // The folder under %APPDATA% is made on the first write.
    const std::wstring folder = FolderOf(path);
    if (!folder.empty() && ::CreateDirectoryW(folder.c_str(), nullptr)) error = WriteFileReplacing(path, {header, body});
  }
  return error;
}

KeptRead ReadKeptText(const std::wstring& path) {
  KeptRead result;
  if (KindOfKeptPath(path) == KeptPathKind::NotAFile) {
    result.found = true;
    result.notAFile = true;
    result.file.verdict = core::KeptVerdict::ReadFailed;
    return result;
  }
  win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.IsValid()) {
    const DWORD error = ::GetLastError();
    result.found = !Gone(error);
    result.file.verdict = core::KeptVerdict::ReadFailed;
    return result;
  }
  result.found = true;
  // Looked at again on the handle read from, in case the name changed hands since.
  if (!IsOwnRegularFile(file.Get(), path)) {
    result.notAFile = true;
    result.file.verdict = core::KeptVerdict::ReadFailed;
    return result;
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) {
    result.file.verdict = core::KeptVerdict::ReadFailed;
    return result;
  }
  result.file = core::ReadKeptFile(static_cast<std::uint64_t>(size.QuadPart), [&](char* into, std::size_t byteCount) {
    while (byteCount > 0) {
      const DWORD wanted = static_cast<DWORD>(byteCount < (DWORD{1} << 30) ? byteCount : (DWORD{1} << 30));
      DWORD got = 0;
      if (!::ReadFile(file.Get(), into, wanted, &got, nullptr) || got == 0) return false;
      into += got;
      byteCount -= got;
    }
    return true;
  });
  return result;
}

bool MoveKeptTextAside(const std::wstring& path) {
  if (KindOfKeptPath(path) == KeptPathKind::NotAFile) return false;
  const std::wstring aside = path + L".bad";
  if (::MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  ::DeleteFileW(path.c_str());
  return false;
}

bool DeleteKeptText(const std::wstring& path) {
  if (KindOfKeptPath(path) == KeptPathKind::NotAFile) return false;
  if (::DeleteFileW(path.c_str())) return true;
  return Gone(::GetLastError());
}

void RemoveLeftoverTemporaries(const std::wstring& path) {
  // The writer's temporaries are named path.XXXXXXXX.tmp.
  const std::wstring pattern = path + L".*.tmp";
  WIN32_FIND_DATAW found{};
  const win::FindHandle search(::FindFirstFileW(pattern.c_str(), &found));
  if (!search.IsValid()) return;
  const std::wstring folder = FolderOf(path);
  do {
    const std::wstring leftover = folder + L"\\" + found.cFileName;
    if (KindOfKeptPath(leftover) == KeptPathKind::File) ::DeleteFileW(leftover.c_str());
  } while (::FindNextFileW(search.Get(), &found));
}

}  // namespace fileio
