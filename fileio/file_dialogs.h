// The open and save dialogs in their UTF-16 form, so file names in any script can be chosen.
#pragma once

#include <windows.h>

#include <string>

namespace fileio {

// Both dialogs return paths of up to this many units less one; a longer choice fails.
inline constexpr DWORD kDialogBufferUnits = 512;

// The chosen file's full path; empty when the user cancels or the dialog fails. `filter` is
// the description and pattern pairs joined by single NULs; `filterIndex` is 1-based.
[[nodiscard]] std::wstring fOpenFileDialog(HWND owner, const std::wstring& title, const std::wstring& filter,
                                           int filterIndex, const std::wstring& initialDir);

// The path to write, its extension completed from the chosen filter ("memo" with "*.txt"
// gives "memo.txt"; the test is case-sensitive, so "memo.TXT" gives "memo.TXT.txt"). When a
// completed name already exists the program asks first (the dialog's own prompt only covers
// the name as typed). Empty when cancelled, when the user declines, or when the dialog fails.
// `filterIndex` carries the initial choice in and the user's choice out.
[[nodiscard]] std::wstring fSaveFileDialog(HWND owner, const std::wstring& initialName,
                                           const std::wstring& title, const std::wstring& filter,
                                           int& filterIndex, const std::wstring& initialDir);

// Files are opened by their UTF-16 paths directly, so no short (8.3) form is needed: the path
// comes back unchanged, and a name outside the system code page still opens.
[[nodiscard]] inline std::wstring fShortPath(const std::wstring& path) { return path; }

}  // namespace fileio
