// The one road of the program's message boxes: the save dialog's overwrite question and the
// notices of a file that cannot be read or a report that cannot be written.
#pragma once

#include <windows.h>

#include <string>

namespace fileio {

// MessageBoxW, modal to `owner`; returns the button pressed (IDYES, IDNO, IDOK), 0 on failure.
int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

}  // namespace fileio
