// The details window's box for a page format given by hand: a modal dialog that asks for any
// number of cells a row and rows a page, from 1 to 200 each.
#pragma once

#include <windows.h>

#include <optional>

#include "core/manuscript_format.h"

namespace details {

// The dialog's two boxes, for tests.
inline constexpr int kIdFormatColumns = 100;
inline constexpr int kIdFormatRows = 101;

// Shows the box over `owner` with `current` filled in; the format chosen, or none when it was
// cancelled. OK with a side outside 1-200 beeps and leaves the box open on that side.
[[nodiscard]] std::optional<core::ManuscriptFormat> AskPageFormat(HWND owner, const core::ManuscriptFormat& current);

}  // namespace details
