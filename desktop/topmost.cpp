// Always on top.
#include "desktop/topmost.h"

namespace desktop {

void sApplyTopmost(HWND window, bool on) {
  // SWP_NOACTIVATE: without it the system also activates the window (and Wine makes it the
  // foreground window), which the settings step does before the window is even shown.
  ::SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace desktop
