// Window bounds in twips, the window state, and the monitors' work areas.
#include "settings/window_placement.h"

#include "core/owned_placement.h"
#include "win/screen_dpi.h"

namespace settings {
namespace {

// Called once for each monitor while MonitorWorkAreas waits; `data` is the address of its vector.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& areas = *reinterpret_cast<std::vector<core::ScreenRect>*>(data);
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the structure's size is set beforehand.
  info.cbSize = sizeof info;
  // TRUE goes on with the next monitor, so one that cannot be queried is merely left out; FALSE
  // would end the whole enumeration.
  if (!::GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& r = info.rcWork;
  const core::ScreenRect area{r.left, r.top, r.right, r.bottom};
  if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) {
    // The system promises no order, so the primary one is put in front whenever it turns up.
    areas.insert(areas.begin(), area);
  } else {
    areas.push_back(area);
  }
  return TRUE;
}

}  // namespace

core::WindowState CurrentWindowState(HWND window) {
  if (::IsIconic(window)) return core::WindowState::Minimized;
  if (::IsZoomed(window)) return core::WindowState::Maximized;
  // Whatever is neither minimized nor maximized counts as normal, a hidden window included.
  return core::WindowState::Normal;
}

TwipsBounds WindowBoundsTwips(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  const win::Dpi dpi = win::ScreenDpi(window);
  TwipsBounds bounds;
  bounds.x = core::PixelsToTwips(r.left, dpi.x);
  bounds.y = core::PixelsToTwips(r.top, dpi.y);
  // The size is converted as one distance, not as the difference of two converted edges, so
  // rounding does not make it depend on the window's position. At 96 dpi a pixel is 15 twips.
  bounds.width = core::PixelsToTwips(r.right - r.left, dpi.x);
  bounds.height = core::PixelsToTwips(r.bottom - r.top, dpi.y);
  return bounds;
}

void PlaceWindowTwips(HWND window, const TwipsBounds& bounds) {
  const win::Dpi dpi = win::ScreenDpi(window);
  ::MoveWindow(window, core::TwipsToPixels(bounds.x, dpi.x), core::TwipsToPixels(bounds.y, dpi.y),
               core::TwipsToPixels(bounds.width, dpi.x), core::TwipsToPixels(bounds.height, dpi.y), TRUE);
  // Judge the rectangle the system made of it: it may have enforced a least size.
  RECT r{};
  if (!::GetWindowRect(window, &r)) return;
  const core::ScreenRect placed{r.left, r.top, r.right, r.bottom};
  const core::ScreenRect reachable = core::KeepOnScreen(placed, MonitorWorkAreas());
  // An unchanged rectangle needs no second move. A window stored at x = 2500 pixels, when the only
  // monitor left ends at 1920, differs here and is moved again.
  if (reachable == placed) return;
  ::MoveWindow(window, reachable.left, reachable.top, static_cast<int>(reachable.Width()),
               static_cast<int>(reachable.Height()), TRUE);
}

RECT OwnedWindowRect(const TwipsBounds& bounds) {
  const win::Dpi dpi = win::ScreenDpi();
  // ScreenRect holds edges, so right and bottom are the converted position plus the converted
  // size.
  const core::ScreenRect asked = {
      core::TwipsToPixels(bounds.x, dpi.x), core::TwipsToPixels(bounds.y, dpi.y),
      core::TwipsToPixels(bounds.x, dpi.x) + core::TwipsToPixels(bounds.width, dpi.x),
      core::TwipsToPixels(bounds.y, dpi.y) + core::TwipsToPixels(bounds.height, dpi.y)};
  // The caption's height with the frame above it; of its width, enough to grab and drag.
  const int caption = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME);
  const core::ScreenRect kept = core::KeepCaptionReachable(asked, MonitorWorkAreas(), caption, win::DpiScale(100, dpi.x));
  return RECT{kept.left, kept.top, kept.right, kept.bottom};
}

std::vector<core::ScreenRect> MonitorWorkAreas() {
  // The list is built anew at each call, so monitors attached or removed since the last one are
  // taken into account.
  std::vector<core::ScreenRect> areas;
  ::EnumDisplayMonitors(nullptr, nullptr, &AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

}  // namespace settings
