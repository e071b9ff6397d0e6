// Where a window that belongs to another (the details window beside the main window) goes: its
// first place beside its owner, and a restored place kept within reach.
#pragma once

#include <cstdint>
#include <vector>

#include "core/window_placement.h"

namespace core {

// A first opening of a window of `width` x `height` beside `owner`: on its right where the work
// area has room, else on its left, else over the owner's right part. Top-aligned with the owner.
// The result lies wholly on `workArea`, shrunk to it where it is larger.
[[nodiscard]] ScreenRect PlaceBeside(const ScreenRect& owner, std::int32_t width, std::int32_t height,
                                     const ScreenRect& workArea);

// A restored place. One that meets no work area goes onto the nearest (KeepOnScreen). One that
// meets some is left where it is when its caption can be reached: a strip `captionHeight` high
// along its top edge lies in a work area over at least `grabWidth` pixels (or the window's whole
// width, if narrower). Otherwise it is moved the shortest way until that holds; its size stays.
[[nodiscard]] ScreenRect KeepCaptionReachable(const ScreenRect& window, const std::vector<ScreenRect>& workAreas,
                                              std::int32_t captionHeight, std::int32_t grabWidth);

}  // namespace core
