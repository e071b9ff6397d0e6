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

// Squared distance between the two rectangles (0 when they touch or overlap). Each gap is
// below 2^32, so its square fits 64 unsigned bits; the sum saturates, and rectangles that far
// apart are all equally far.
std::uint64_t DistanceSquared(const ScreenRect& a, const ScreenRect& b) {
  const auto dx = static_cast<std::uint64_t>(
      std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right}));
  const auto dy = static_cast<std::uint64_t>(
      std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom}));
  const std::uint64_t x = dx * dx, y = dy * dy;
  return x > std::numeric_limits<std::uint64_t>::max() - y ? std::numeric_limits<std::uint64_t>::max() : x + y;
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
  // In 64 bits: a span may not fit 32. The result lies within the area, so it fits again.
  const std::int64_t areaWidth = std::max<std::int64_t>(0, nearest->Width());
  const std::int64_t areaHeight = std::max<std::int64_t>(0, nearest->Height());
  const std::int64_t width = std::clamp<std::int64_t>(window.Width(), 0, areaWidth);
  const std::int64_t height = std::clamp<std::int64_t>(window.Height(), 0, areaHeight);
  const std::int64_t left = std::clamp<std::int64_t>(window.left, nearest->left, nearest->left + areaWidth - width);
  const std::int64_t top = std::clamp<std::int64_t>(window.top, nearest->top, nearest->top + areaHeight - height);
  ScreenRect moved;
  moved.left = static_cast<std::int32_t>(left);
  moved.top = static_cast<std::int32_t>(top);
  moved.right = static_cast<std::int32_t>(left + width);
  moved.bottom = static_cast<std::int32_t>(top + height);
  return moved;
}

}  // namespace core
