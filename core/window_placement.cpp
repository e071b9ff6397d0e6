// Placement units and the reachability rule.
#include "core/window_placement.h"

#include <algorithm>
#include <limits>

namespace core {
namespace {

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// value * numerator / denominator, halves away from zero.
std::int32_t Scale(std::int32_t value, std::int64_t numerator, std::int64_t denominator) {
  if (denominator <= 0) return value;
  const std::int64_t product = std::int64_t{value} * numerator;
  const std::int64_t half = denominator / 2;
  return Saturate(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Squared distance between the two rectangles (0 when they touch or overlap).
std::int64_t DistanceSquared(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
  const std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
  return dx * dx + dy * dy;
}

}  // namespace

std::int32_t TwipsToPixels(std::int32_t twips, int dpi) { return Scale(twips, dpi, 1440); }
std::int32_t PixelsToTwips(std::int32_t pixels, int dpi) { return Scale(pixels, 1440, dpi); }

ScreenRect KeepOnScreen(const ScreenRect& window, const std::vector<ScreenRect>& workAreas) {
  if (workAreas.empty()) return window;
  for (const ScreenRect& area : workAreas) {
    if (Overlaps(window, area)) return window;
  }
  const ScreenRect* nearest = &workAreas.front();
  for (const ScreenRect& area : workAreas) {
    if (DistanceSquared(window, area) < DistanceSquared(window, *nearest)) nearest = &area;
  }
  const std::int32_t width = std::clamp(window.Width(), 0, nearest->Width());
  const std::int32_t height = std::clamp(window.Height(), 0, nearest->Height());
  ScreenRect moved;
  moved.left = std::clamp(window.left, nearest->left, nearest->right - width);
  moved.top = std::clamp(window.top, nearest->top, nearest->bottom - height);
  moved.right = moved.left + width;
  moved.bottom = moved.top + height;
  return moved;
}

}  // namespace core
