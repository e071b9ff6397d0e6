// The first place of an owned window, through core::PlaceBeside.
#include "win/owned_window.h"

#include "core/owned_placement.h"

namespace win {
namespace {

core::ScreenRect ToScreenRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

RECT FirstOwnedBounds(HWND owner, int width, int height, const std::optional<RECT>& restored) {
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

}  // namespace win
