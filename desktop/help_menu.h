// The Help menu's three commands: the ReadMe beside the program, the home page, the version.
#pragma once

#include <windows.h>

#include <string>

namespace desktop {

// The program's folder followed by "\ReadMe.txt".
[[nodiscard]] std::wstring ReadMePath();

// Enables the ReadMe item exactly while the file exists; run each time the menu drops down.
void RefreshReadMeItem(HMENU helpMenu, UINT readMeId);

// Opens the ReadMe if it is still there when chosen; otherwise nothing happens.
void OpenReadMe(HWND owner);
// Opens the home-page address of the build (COUNTORA_HOMEPAGE_URL).
void OpenHomePage(HWND owner);
// The version message: `title` as caption, OK only, no icon.
void ShowVersion(HWND owner, const std::wstring& title);

}  // namespace desktop
