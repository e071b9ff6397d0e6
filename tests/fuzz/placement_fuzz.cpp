// The reachability rule on any rectangles: a window that meets an area, or that has no areas
// to go to, stays as it is; any other ends inside one of the areas, its size kept as far as
// that area holds it. Input: the window's left, top, right, bottom, then each area's, as
// little-endian 32-bit numbers.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/window_placement.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

core::ScreenRect RectAt(const std::uint8_t* p) {
  std::int32_t v[4];
  std::memcpy(v, p, sizeof v);
  return core::ScreenRect{v[0], v[1], v[2], v[3]};
}

bool Overlaps(const core::ScreenRect& a, const core::ScreenRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 16) return 0;
  const core::ScreenRect window = RectAt(data);
  std::vector<core::ScreenRect> areas;
  for (std::size_t at = 16; at + 16 <= size && areas.size() < 16; at += 16) areas.push_back(RectAt(data + at));
  const core::ScreenRect got = core::KeepOnScreen(window, areas);
  const bool stays =
      areas.empty() || std::any_of(areas.begin(), areas.end(), [&](const core::ScreenRect& a) { return Overlaps(window, a); });
  if (stays) {
    FUZZ_CHECK(got == window);
    return 0;
  }
  // Inside an area (one with reversed edges holds only its corner), as large as it allows.
  const bool inside = std::any_of(areas.begin(), areas.end(), [&](const core::ScreenRect& a) {
    const std::int64_t w = std::max<std::int64_t>(0, a.Width()), h = std::max<std::int64_t>(0, a.Height());
    return got.left >= a.left && got.top >= a.top && got.right <= a.left + w && got.bottom <= a.top + h &&
           got.Width() == std::clamp<std::int64_t>(window.Width(), 0, w) &&
           got.Height() == std::clamp<std::int64_t>(window.Height(), 0, h);
  });
  FUZZ_CHECK(inside);
  return 0;
}
