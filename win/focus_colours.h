// The colours that show which box or check box has the keyboard focus: the caption turns blue,
// the box light cyan, and both go back to black on white when the focus leaves.
#pragma once

#include <windows.h>

namespace win {

inline constexpr COLORREF kFocusCaption = RGB(0, 0, 255);
inline constexpr COLORREF kCaption = RGB(0, 0, 0);
inline constexpr COLORREF kFocusBox = RGB(170, 255, 255);
inline constexpr COLORREF kBox = RGB(255, 255, 255);

struct FocusColours {
  COLORREF caption;
  COLORREF box;
};

// The caption's and the box's colours for a control that has (or has not) the focus.
[[nodiscard]] constexpr FocusColours FocusColoursFor(bool focused) {
  return focused ? FocusColours{kFocusCaption, kFocusBox} : FocusColours{kCaption, kBox};
}

}  // namespace win
