// Making a folder immutable from a test under Wine.
#include "read_only_folder.h"

#include <windows.h>

#include <utility>

#include "settings/settings_folder.h"
#include "win/handle.h"
#include "window_test_support.h"

namespace testing_support {
namespace {

constexpr char kChattr[] = "/usr/bin/chattr";

using UnixFileName = char*(CDECL*)(const wchar_t*);

UnixFileName UnixFileNameCall() {
  HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  return kernel == nullptr ? nullptr
                           : reinterpret_cast<UnixFileName>(
                                 reinterpret_cast<void*>(::GetProcAddress(kernel, "wine_get_unix_file_name")));
}

}  // namespace

std::string UnixPathOf(const std::wstring& folder) {
  const UnixFileName call = UnixFileNameCall();
  if (call == nullptr) return {};
  char* name = call(folder.c_str());
  if (name == nullptr) return {};
  std::string path(name);
  ::HeapFree(::GetProcessHeap(), 0, name);
  return path;
}

bool RunUnixProgram(const std::string& commandLine) {
  // Wine starts a Unix program from CreateProcess, but its handle cannot be waited on: the
  // caller waits for the program's effect instead.
  std::wstring wide(commandLine.begin(), commandLine.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    return false;
  }
  const win::Handle thread(started.hThread);
  const win::Handle process(started.hProcess);
  return true;
}

bool CanMakeFoldersReadOnly() {
  return UnixFileNameCall() != nullptr && !UnixPathOf(L"C:\\").empty() &&
         ::GetFileAttributesW((L"Z:" + std::wstring(kChattr, kChattr + sizeof kChattr - 1)).c_str()) !=
             INVALID_FILE_ATTRIBUTES;
}

bool SetFolderImmutable(const std::wstring& folder, bool immutable) {
  const std::string path = UnixPathOf(folder);
  if (path.empty()) return false;
  const std::string command = std::string(kChattr) + (immutable ? " +i \"" : " -i \"") + path + "\"";
  const auto done = [&] { return settings::CanCreateFileIn(folder) != immutable; };
  // The Unix program's handle cannot be waited on, and on a loaded machine its change has once
  // not been seen by the deadline: run it once more before giving up.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!RunUnixProgram(command)) return false;
    if (PumpUntil(done)) return true;
  }
  return false;
}

ReadOnlyFolder::ReadOnlyFolder(std::wstring folder) : folder_(std::move(folder)) {
  holds_ = SetFolderImmutable(folder_, true);
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (holds_) SetFolderImmutable(folder_, false);
}

}  // namespace testing_support
