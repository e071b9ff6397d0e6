// The first place of an owned window, through core::PlaceBeside, and what both owned windows do alike.
#include "win/owned_window.h"

#include <commctrl.h>

#include "core/owned_placement.h"

namespace win {
namespace {

// Stateless helpers that place, show, hide and recolour a window over its owner. Bounds travel as
// screen rectangles: what OwnedBounds reads can come back later as `restored` or go to MoveOwned.
// Messages and colour changes reach these helpers only when the caller passes them in.
core::ScreenRect ToScreenRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

RECT FirstOwnedBounds(HWND owner, int width, int height, const std::optional<RECT>& restored) {
  // Restored bounds are returned as they stand, with no check against the present monitors.
  if (restored) return *restored;
  RECT ownerBounds{};
  ::GetWindowRect(owner, &ownerBounds);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  const core::ScreenRect placed =
      core::PlaceBeside(ToScreenRect(ownerBounds), width, height, ToScreenRect(monitor.rcWork));
  return RECT{placed.left, placed.top, placed.right, placed.bottom};
}

// Leaves lpfnWndProc null, so the caller must set it before registering the class.
WNDCLASSEXW OwnedWindowClass(const wchar_t* className) {
  WNDCLASSEXW wc{};
  wc.style = CS_DBLCLKS;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hIcon = ::LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = className;
  return wc;
}

void ShowOwned(HWND window, bool activate) {
  if (!activate) {
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    return;
  }
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::SetForegroundWindow(window);
  ::BringWindowToTop(window);
}

void HideOwned(HWND window, HWND owner) {
  if (window == nullptr) return;
  // The owner comes forward before the hide; otherwise the system picks the next active window,
  // perhaps another program's.
  if (::GetForegroundWindow() == window) ::SetForegroundWindow(owner);
  ::ShowWindow(window, SW_HIDE);
}

RECT OwnedBounds(HWND window) {
  // A null window yields an empty rectangle, all zeros.
  RECT r{};
  if (window != nullptr) ::GetWindowRect(window, &r);
  return r;
}

void MoveOwned(HWND window, const RECT& bounds) {
  if (window == nullptr) return;
  ::MoveWindow(window, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
}

// True means the message was already translated and dispatched, so the message loop must not
// dispatch it again.
bool IsOwnedDialogMessage(HWND window, MSG* msg) {
  if (msg->hwnd != window && !::IsChild(window, msg->hwnd)) return false;
  return ::IsDialogMessageW(window, msg) != FALSE;
}

void PassColourChange(HWND window) {
  // The system sends WM_SYSCOLORCHANGE to top-level windows only, so children need it forwarded;
  // this reaches direct children, not grandchildren.
  for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
  }
}

void RecolourList(HWND list) {
  ::SendMessageW(list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(::GetSysColor(COLOR_WINDOW)));
  ::SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(::GetSysColor(COLOR_WINDOW)));
  ::SendMessageW(list, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(::GetSysColor(COLOR_WINDOWTEXT)));
}

}  // namespace win
