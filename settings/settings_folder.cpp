// The settings folder: beside the program, or %APPDATA%\Countora when the program's folder
// cannot be written.
#include "settings/settings_folder.h"

#include <windows.h>
#include <shlobj.h>

#include <iterator>

#include "win/handle.h"

namespace settings {
namespace {

bool FolderExists(const std::wstring& folder) {
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring ParentOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool MakeFolder(const std::wstring& folder) {
  if (folder.empty() || FolderExists(folder)) return !folder.empty();
  const std::wstring parent = ParentOf(folder);
  // A drive ("C:") or a share's root has no parent to make.
  if (!parent.empty() && parent.back() != L':' && !MakeFolder(parent)) return false;
  if (::CreateDirectoryW(folder.c_str(), nullptr)) return true;
  const DWORD error = ::GetLastError();
  return error == ERROR_ALREADY_EXISTS && FolderExists(folder);
}

}  // namespace

std::wstring ProgramFolder() {
  wchar_t module[MAX_PATH * 4] = {};
  const DWORD length = ::GetModuleFileNameW(nullptr, module, static_cast<DWORD>(std::size(module)));
  return ParentOf(std::wstring(module, length));
}

bool CanCreateFileIn(const std::wstring& folder) {
  // A name of this process alone, so two starts at once never take each other's probe for
  // their own; the system removes it when the handle closes, even after a crash.
  const std::wstring probe = folder + L"\\~countora-write-test-" + std::to_wstring(::GetCurrentProcessId()) + L".tmp";
  win::FileHandle file(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE,
                                     nullptr));
  return file.IsValid();
}

std::wstring AppDataFolder() {
  std::wstring base(32768, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", base.data(), static_cast<DWORD>(base.size()));
  if (length > 0 && length < base.size()) {
    base.resize(length);
  } else {
    wchar_t shell[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, shell))) return {};
    base = shell;
  }
  while (!base.empty() && (base.back() == L'\\' || base.back() == L'/')) base.pop_back();
  return base.empty() ? std::wstring() : base + L"\\Countora";
}

std::wstring ChooseSettingsFolder() {
  const std::wstring program = ProgramFolder();
  if (CanCreateFileIn(program)) return program;
  const std::wstring appData = AppDataFolder();
  return appData.empty() ? program : appData;
}

bool MakeFolderOf(const std::wstring& path) { return MakeFolder(ParentOf(path)); }

}  // namespace settings
