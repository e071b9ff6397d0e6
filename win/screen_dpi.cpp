// The resolution: a per-monitor aware window's own, else the screen DC's.
#include "win/screen_dpi.h"

#include "win/gdi.h"

namespace win {
namespace {

// Windows 10 1607 and later; looked up once, so that the program still starts on older ones.
struct PerWindowDpi {
  using ForWindow = UINT(WINAPI*)(HWND);
  using ContextOf = HANDLE(WINAPI*)(HWND);
  using AwarenessOf = int(WINAPI*)(HANDLE);
  ForWindow forWindow = nullptr;
  ContextOf contextOf = nullptr;
  AwarenessOf awarenessOf = nullptr;

  PerWindowDpi() {
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return;
    forWindow = reinterpret_cast<ForWindow>(reinterpret_cast<void*>(::GetProcAddress(user32, "GetDpiForWindow")));
    contextOf = reinterpret_cast<ContextOf>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
    awarenessOf = reinterpret_cast<AwarenessOf>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  }
  // The window's own resolution when it is per-monitor aware (2 = DPI_AWARENESS_PER_MONITOR_AWARE);
  // 0 otherwise: an unaware or system-aware window is laid out at the screen's.
  [[nodiscard]] int Of(HWND window) const {
    if (window == nullptr || forWindow == nullptr || contextOf == nullptr || awarenessOf == nullptr) return 0;
    if (awarenessOf(contextOf(window)) != 2) return 0;
    return static_cast<int>(forWindow(window));
  }
};

}  // namespace

Dpi ScreenDpi(HWND window) {
  static const PerWindowDpi perWindow;
  Dpi dpi;
  if (const int own = perWindow.Of(window); own > 0) {
    dpi.x = dpi.y = own;
    return dpi;
  }
  WindowDC screen(nullptr);
  if (screen.Get() != nullptr) {
    dpi.x = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
    dpi.y = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
  }
  return dpi;
}

}  // namespace win
