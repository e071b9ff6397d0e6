// The screen's resolution, read from its DC.
#include "win/screen_dpi.h"

#include "win/gdi.h"

namespace win {

Dpi ScreenDpi(HWND /*window*/) {
  WindowDC screen(nullptr);
  Dpi dpi;
  if (screen.Get() != nullptr) {
    dpi.x = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
    dpi.y = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
  }
  return dpi;
}

}  // namespace win
