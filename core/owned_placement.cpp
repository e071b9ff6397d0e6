// The owned window's placement rules, in 64-bit arithmetic so that no input can overflow.
#include "core/owned_placement.h"

#include <algorithm>
#include <limits>

namespace core {
namespace {

std::int32_t Narrow(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::int64_t Width(const ScreenRect& r) { return std::int64_t{r.right} - r.left; }
std::int64_t Height(const ScreenRect& r) { return std::int64_t{r.bottom} - r.top; }

ScreenRect At(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
  return ScreenRect{Narrow(left), Narrow(top), Narrow(left + width), Narrow(top + height)};
}

// The least move of [from, from + length) along one axis that makes it overlap [low, high) by at
// least `need` (need <= high - low).
std::int64_t ShiftToOverlap(std::int64_t from, std::int64_t length, std::int64_t low, std::int64_t high,
                            std::int64_t need) {
  if (from + length < low + need) return low + need - (from + length);
  if (from > high - need) return high - need - from;
  return 0;
}

}  // namespace

ScreenRect PlaceBeside(const ScreenRect& owner, std::int32_t width, std::int32_t height, const ScreenRect& workArea) {
  const std::int64_t w = std::clamp<std::int64_t>(width, 0, std::max<std::int64_t>(0, Width(workArea)));
  const std::int64_t h = std::clamp<std::int64_t>(height, 0, std::max<std::int64_t>(0, Height(workArea)));
  std::int64_t left = 0;
  if (std::int64_t{owner.right} + w <= workArea.right) {
    left = owner.right;
  } else if (std::int64_t{owner.left} - w >= workArea.left) {
    left = std::int64_t{owner.left} - w;
  } else {
    left = std::min<std::int64_t>(owner.right, workArea.right) - w;  // over the owner's right part
  }
  left = std::clamp<std::int64_t>(left, workArea.left, std::int64_t{workArea.right} - w);
  const std::int64_t top = std::clamp<std::int64_t>(owner.top, workArea.top, std::int64_t{workArea.bottom} - h);
  return At(left, top, w, h);
}

ScreenRect KeepCaptionReachable(const ScreenRect& window, const std::vector<ScreenRect>& workAreas,
                                std::int32_t captionHeight, std::int32_t grabWidth) {
  const ScreenRect kept = KeepOnScreen(window, workAreas);
  if (!(kept == window) || workAreas.empty()) return kept;
  const std::int64_t width = Width(window);
  const std::int64_t best0 = std::numeric_limits<std::int64_t>::max();
  std::int64_t best = best0;
  std::int64_t bestDx = 0;
  std::int64_t bestDy = 0;
  for (const ScreenRect& area : workAreas) {
    const std::int64_t areaWidth = Width(area);
    const std::int64_t areaHeight = Height(area);
    if (areaWidth <= 0 || areaHeight <= 0) continue;
    const std::int64_t needX = std::min({std::int64_t{std::max(grabWidth, 1)}, std::max<std::int64_t>(width, 1), areaWidth});
    const std::int64_t strip = std::min<std::int64_t>(std::max(captionHeight, 1), areaHeight);
    const std::int64_t dx = ShiftToOverlap(window.left, width, area.left, area.right, needX);
    // The whole strip on the area: the top edge no higher than the area's, the strip not below it.
    std::int64_t dy = 0;
    if (window.top < area.top) dy = std::int64_t{area.top} - window.top;
    if (std::int64_t{window.top} + strip > area.bottom) dy = std::int64_t{area.bottom} - strip - window.top;
    // Distances up to 2^33 a side: their squares fit in 64 bits with room.
    const std::int64_t distance = dx * dx + dy * dy;
    if (distance < best) {
      best = distance;
      bestDx = dx;
      bestDy = dy;
    }
  }
  if (best == best0 || best == 0) return window;
  return At(std::int64_t{window.left} + bestDx, std::int64_t{window.top} + bestDy, width, Height(window));
}

}  // namespace core
