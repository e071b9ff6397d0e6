// The resolution controls are laid out and fonts are sized for, and the one scaling from a
// design unit to pixels at that resolution.
#pragma once

#include <windows.h>

namespace win {

struct Dpi {
  int x = 96, y = 96;
};

// The resolution of `window`'s monitor as the window sees it (GetDpiForWindow where Windows
// has it, for a per-monitor aware window), else the screen's logical resolution; 96 when
// neither can be read. Every DPI read of the program goes through here.
[[nodiscard]] Dpi ScreenDpi(HWND window = nullptr);

// Units per inch of the design figures the program scales.
inline constexpr int kPixelsAt96 = 96;
inline constexpr int kTwips = 1440;
inline constexpr int kPoints = 72;

// `value` in design units (`unitsPerInch` of them to an inch: pixels at 96 DPI, twips or
// points) as pixels at `dpi`, rounded to the nearest.
[[nodiscard]] inline int DpiScale(int value, int dpi, int unitsPerInch = kPixelsAt96) {
  return ::MulDiv(value, dpi, unitsPerInch);
}

}  // namespace win
