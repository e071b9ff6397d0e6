// Keeping a top-level window above all others.
#pragma once

#include <windows.h>

namespace desktop {

// Makes `window` topmost or not, in place: its position, size and activation stay as they are.
void sApplyTopmost(HWND window, bool on);

}  // namespace desktop
