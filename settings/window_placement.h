// A top-level window's placement as the settings file keeps it: outer bounds in twips and its
// state, read from the window and applied to it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/settings_values.h"
#include "core/window_placement.h"

namespace settings {

// Outer bounds (frame included) in twips, relative to the primary screen's top-left corner.
struct TwipsBounds {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

[[nodiscard]] core::WindowState CurrentWindowState(HWND window);
[[nodiscard]] TwipsBounds WindowBoundsTwips(HWND window);

// Moves the window to `bounds` in one move. Should the result meet no monitor's work area,
// it is moved onto the nearest one (core::KeepOnScreen); otherwise it stays as asked, negative
// positions of a monitor left of or above the primary one included.
void PlaceWindowTwips(HWND window, const TwipsBounds& bounds);

// A restored place of a window owned by another, in screen pixels: one that meets no work area
// goes onto the nearest; one partly off the screens is moved until its caption can be reached.
[[nodiscard]] RECT OwnedWindowRect(const TwipsBounds& bounds);

// The work areas of the monitors now attached, the primary one first.
[[nodiscard]] std::vector<core::ScreenRect> MonitorWorkAreas();

}  // namespace settings
