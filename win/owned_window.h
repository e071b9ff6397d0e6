// Where a window owned by the main window appears when it is made: the details and 設問
// windows follow the same rule.
#pragma once

#include <windows.h>

#include <optional>

namespace win {

// Outer bounds in screen pixels: `restored` when a place was kept, otherwise a window of
// width x height (pixels) beside `owner`, on the side of its screen that has room.
[[nodiscard]] RECT FirstOwnedBounds(HWND owner, int width, int height, const std::optional<RECT>& restored);

}  // namespace win
