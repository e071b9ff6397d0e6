// The 9-point font of the program's panels and dialogs.
#pragma once

#include <windows.h>

#include "win/gdi.h"
#include "win/screen_dpi.h"

namespace win {

// The face of the program's panels and dialogs, 「ＭＳ Ｐゴシック」, written once.
inline constexpr wchar_t kUiFaceName[] = L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";

// A 9-point font of `faceName` (Shift_JIS character set) for a resolution of `dpi`; the owner
// is empty when the font cannot be made.
[[nodiscard]] inline FontOwner MakeUiFont(int dpi, const wchar_t* faceName = kUiFaceName) {
  return FontOwner(::CreateFontW(-DpiScale(9, dpi, kPoints), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, faceName));
}

}  // namespace win
