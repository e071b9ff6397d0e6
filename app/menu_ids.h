// Command identifiers of the menu bar: each menu's items keep their index in the menu array,
// so the identifier is the menu's base plus the item's index.
#pragma once

namespace app {

inline constexpr int kFileItemBase = 1000;
inline constexpr int kEditItemBase = 1100;
inline constexpr int kOptionItemBase = 1300;
inline constexpr int kHelpItemBase = 1400;
inline constexpr int kItemsPerMenu = 100;

inline constexpr int kFileOpen = 0, kFileSave = 1, kFileExit = 9;
inline constexpr int kEditSelectAll = 7, kEditClear = 9;
inline constexpr int kEditDetails = 11;  // after a separator (10) that follows Clear
inline constexpr int kEditSections = 12;
inline constexpr int kOptionTopmost = 3, kOptionClipboard = 6, kOptionSettings = 9;
inline constexpr int kOptionKeepText = 10;  // after Settings
inline constexpr int kHelpReadMe = 0, kHelpHomePage = 1, kHelpVersion = 2;

}  // namespace app
