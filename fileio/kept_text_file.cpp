// Reading, writing and putting aside the kept-text file.
#include "fileio/kept_text_file.h"

#include <windows.h>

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

}  // namespace

SystemError WriteKeptText(const std::wstring& path, std::wstring_view text, const core::KeptPlace& place) {
  // A view, not a copy: wchar_t is 16 bits on Windows, so the same memory serves as char16_t.
  const std::u16string_view units(reinterpret_cast<const char16_t*>(text.data()), text.size());
  const std::string header = core::KeptFileHeader(units, place);
  // Windows is little-endian everywhere it runs, so the units' memory is the file's bytes.
  const std::string_view body(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  SystemError error = WriteFileReplacing(path, {header, body});
  if (error.code == ERROR_PATH_NOT_FOUND) {
    // The folder under %APPDATA% is made on the first write.
    const std::wstring folder = FolderOf(path);
    // CreateDirectoryW makes only the last level. If it fails, the first write's error is what the
    // caller gets.
    if (!folder.empty() && ::CreateDirectoryW(folder.c_str(), nullptr)) error = WriteFileReplacing(path, {header, body});
  }
  return error;
}

KeptRead ReadKeptText(const std::wstring& path) {
  KeptRead result;
  // Sharing for reading only keeps others from opening the file to write while its size and
  // contents are taken.
  win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.IsValid()) {
    const DWORD error = ::GetLastError();
    result.found = !Gone(error);
    result.file.verdict = core::KeptVerdict::ReadFailed;
    return result;
  }
  result.found = true;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) {
    result.file.verdict = core::KeptVerdict::ReadFailed;
    return result;
  }
  result.file = core::ReadKeptFile(static_cast<std::uint64_t>(size.QuadPart), [&](char* into, std::size_t byteCount) {
    while (byteCount > 0) {
      // ReadFile counts in a DWORD, so requests are capped at 1 GB: 2.5 GB would go as 1, 1 and
      // 0.5.
      const DWORD wanted = static_cast<DWORD>(byteCount < (DWORD{1} << 30) ? byteCount : (DWORD{1} << 30));
      DWORD got = 0;
      // Zero bytes means the file ended early; without this test the loop would never finish.
      if (!::ReadFile(file.Get(), into, wanted, &got, nullptr) || got == 0) return false;
      into += got;
      byteCount -= got;
    }
    return true;
  });
  return result;
}

bool MoveKeptTextAside(const std::wstring& path) {
  const std::wstring aside = path + L".bad";
  if (::MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  ::DeleteFileW(path.c_str());
  return false;
}

bool DeleteKeptText(const std::wstring& path) {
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
  // FindFirstFileW has already filled `found` with the first match, so the test comes at the end.
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      ::DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    }
  } while (::FindNextFileW(search.Get(), &found));
}

}  // namespace fileio
