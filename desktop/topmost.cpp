// Always on top.
#include "desktop/topmost.h"

#include <vector>

namespace desktop {
namespace {

// SWP_NOACTIVATE: without it the system also activates the window (and Wine makes it the
// foreground window), which the settings step would do before the window is even shown.
constexpr UINT kInPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;

bool IsTopmost(HWND window) { return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

struct OwnedWindows {
  HWND owner;
  std::vector<HWND> windows;
};

BOOL CALLBACK CollectOwned(HWND candidate, LPARAM state) {
  auto* owned = reinterpret_cast<OwnedWindows*>(state);
  if (::GetWindow(candidate, GW_OWNER) == owned->owner) owned->windows.push_back(candidate);
  return TRUE;
}

}  // namespace

void sApplyTopmost(HWND window, bool on) {
  ::SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kInPlace);
  if (!on || IsTopmost(window)) return;
  // Wine 8 keeps owned popups above their owner by moving them first and then placing the
  // owner right after them (win32u/window.c, swp_owner_popups); the server then gives the owner
  // the topmost style only if the window after it is topmost too. So a window that owns a
  // topmost tooltip never becomes topmost. Without owners for the moment of the move it does,
  // and the popups are given back to it at once. Windows never gets here.
  OwnedWindows owned{window, {}};
  ::EnumThreadWindows(::GetWindowThreadProcessId(window, nullptr), CollectOwned, reinterpret_cast<LPARAM>(&owned));
  for (HWND popup : owned.windows) ::SetWindowLongPtrW(popup, GWLP_HWNDPARENT, 0);
  ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kInPlace);
  for (HWND popup : owned.windows) ::SetWindowLongPtrW(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window));
}

}  // namespace desktop
