// Window placement in the settings file's units, and keeping a restored window reachable.
#pragma once

#include <cstdint>
#include <vector>

namespace core {

// Twips (1/1440 inch) to pixels at `dpi` and back, rounded to the nearest whole number with
// halves away from zero (as MulDiv rounds).
[[nodiscard]] std::int32_t TwipsToPixels(std::int32_t twips, int dpi);
[[nodiscard]] std::int32_t PixelsToTwips(std::int32_t pixels, int dpi);

struct ScreenRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  // 64-bit: the edges may lie anywhere in the 32-bit range, so the span may not fit it.
  [[nodiscard]] std::int64_t Width() const { return std::int64_t{right} - left; }
  [[nodiscard]] std::int64_t Height() const { return std::int64_t{bottom} - top; }
  [[nodiscard]] bool operator==(const ScreenRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// A window that overlaps at least one of the work areas stays exactly where it is, however
// little of it shows. One that overlaps none (its monitor unplugged, the resolution lowered)
// is moved the shortest way into the nearest area, keeping its size, shrunk to the area where
// it is larger. No areas at all: the window is left alone. Any edges are taken: the widths and
// distances are computed in 64 bits, and an area whose edges are reversed is an empty one.
[[nodiscard]] ScreenRect KeepOnScreen(const ScreenRect& window, const std::vector<ScreenRect>& workAreas);

}  // namespace core
