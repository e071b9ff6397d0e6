// The one shell open of the program.
#include "desktop/shell_open.h"

#include "core/dir_name.h"
#include "win/handle.h"
#include "win/wide.h"

namespace desktop {
namespace {
ShellExecuteFunction shellExecute = &::ShellExecuteExW;
}  // namespace

ShellExecuteFunction SetShellExecuteFunction(ShellExecuteFunction function) {
  const ShellExecuteFunction previous = shellExecute;
  shellExecute = function;
  return previous;
}

bool fShellOpen(HWND owner, const std::wstring& file, const wchar_t* parameters,
                const std::wstring& directory) {
  const std::wstring folder = directory.empty() ? win::ToWide(core::fGetDirName(win::AsU16(file))) : directory;
  SHELLEXECUTEINFOW info{};
  // The size of this build's record: the 32-bit layout's 60 bytes is refused by a 64-bit shell.
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_UNICODE;
  info.hwnd = owner;
  info.lpVerb = nullptr;  // the default verb
  info.lpFile = file.c_str();
  info.lpParameters = parameters;
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_SHOW;
  bool opened = shellExecute(&info) != FALSE;
  // Wine refuses the id-list flag without an id list (error 87) where Windows takes it; the
  // same call without the flag opens the file there.
  if (!opened && ::GetLastError() == ERROR_INVALID_PARAMETER) {
    info.fMask &= ~static_cast<ULONG>(SEE_MASK_INVOKEIDLIST);
    info.hProcess = nullptr;
    opened = shellExecute(&info) != FALSE;
  }
  // The program never waits on what it started.
  win::Handle process(info.hProcess);
  return opened;
}

}  // namespace desktop
