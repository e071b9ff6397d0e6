// Handing a file or an address to the shell's default action.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace desktop {

// The shell call, replaceable so that tests can record what is asked of the shell where no
// program would open (a web address under Wine). Returns the one that was in place.
using ShellExecuteFunction = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
ShellExecuteFunction SetShellExecuteFunction(ShellExecuteFunction function);

// Opens `file` with its default verb, no error dialogs, shown normally. The working directory is
// `directory`, or when that is empty the file's folder (core::fGetDirName), or none for an
// address. A process handle the shell returns is closed at once. A shell that refuses the call as
// an invalid parameter is asked once more without SEE_MASK_INVOKEIDLIST. Returns the shell's answer.
bool fShellOpen(HWND owner, const std::wstring& file, const wchar_t* parameters = nullptr,
                const std::wstring& directory = std::wstring());

}  // namespace desktop
