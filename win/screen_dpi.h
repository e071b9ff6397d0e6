// The resolution controls are laid out and fonts are sized for.
#pragma once

#include <windows.h>

namespace win {

struct Dpi {
  int x = 96, y = 96;
};

// The screen's logical resolution (96 when it cannot be read). Takes the window to be laid
// out, so that per-monitor resolution can answer for its monitor later; today every window
// gets the screen's.
[[nodiscard]] Dpi ScreenDpi(HWND window = nullptr);

}  // namespace win
