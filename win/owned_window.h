// Where a window owned by the main window appears when it is made: the details and 設問
// windows follow the same rule.
#pragma once

#include <windows.h>

#include <optional>

namespace win {

// Outer bounds in screen pixels: `restored` when a place was kept, otherwise a window of
// width x height (pixels) beside `owner`, on the side of its screen that has room.
[[nodiscard]] RECT FirstOwnedBounds(HWND owner, int width, int height, const std::optional<RECT>& restored);

// The class both owned windows register: double clicks, the program's icon, the face colour.
[[nodiscard]] WNDCLASSEXW OwnedWindowClass(const wchar_t* className);

// Shows `window`; `activate` brings it forward with the keyboard, as choosing it does (at
// start-up the main window keeps it).
void ShowOwned(HWND window, bool activate);
// Hides `window`, handing the keyboard back to `owner` first, as a closing window does.
void HideOwned(HWND window, HWND owner);
// Outer bounds in screen pixels; empty while `window` is not made.
[[nodiscard]] RECT OwnedBounds(HWND window);
// Moves `window` (when made) to the outer bounds `bounds`.
void MoveOwned(HWND window, const RECT& bounds);
// Whether `msg`, for `window` or one of its controls, was taken as a dialog's key (Tab, Enter, Esc).
[[nodiscard]] bool IsOwnedDialogMessage(HWND window, MSG* msg);
// A colour change: a top-level window's children are not told, so each is; a list view keeps
// the colours it took when it was made, and `list` is given the new ones.
void PassColourChange(HWND window);
void RecolourList(HWND list);

}  // namespace win
