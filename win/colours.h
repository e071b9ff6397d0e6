// Every colour the program paints with, in one table: which text and background each element
// takes in the normal case and under high contrast. In the normal case the program keeps its
// own fixed colours (red for a count over its limit, light cyan and blue for the focus); its
// "black" is the system's text colour. Under high contrast every pair is the user's system
// colours. Painters ask at paint time, so a change of scheme needs only a repaint.
#pragma once

#include <windows.h>

#include <vector>

#include "win/gdi.h"

namespace win {

enum class Paint {
  Caption,       // a label or check box's caption, on the face colour
  FocusCaption,  // the caption of the box or check box with the focus
  Box,           // a count or limit box
  FocusBox,      // the box with the focus
  OverLimitBox,  // a count box whose count is over its limit
  Text,          // the text area, its gutter and its ruler
  OverRow,       // a row of the 設問 window's list over its limit (超過)
  ShortRow,      // a row of that list short of it (不足)
};

struct Colours {
  COLORREF text;
  COLORREF back;
  bool opaque;  // a caption painted on its own background rather than on the face colour
};

// A caption and a box show whether they have the keyboard focus.
[[nodiscard]] constexpr Paint CaptionPaint(bool focused) { return focused ? Paint::FocusCaption : Paint::Caption; }
[[nodiscard]] constexpr Paint BoxPaint(bool focused) { return focused ? Paint::FocusBox : Paint::Box; }

// The colours of `element` under the scheme in use.
[[nodiscard]] Colours ColoursOf(Paint element);

// The caret markers' colour, combined with the picture by exclusive or: under high contrast
// white, which turns every colour into its opposite, so a marker shows on black and on white.
[[nodiscard]] COLORREF MarkerColour();

// Whether the user has high contrast on (SPI_GETHIGHCONTRAST), as last read by
// ReadHighContrast (read at the first ask).
[[nodiscard]] bool HighContrast();
void ReadHighContrast();
// Tests: force the flag on or off (Wine refuses to set it), or back to the system's (-1).
void SetHighContrastForTest(int on);

// The messages that say the colours may have changed: WM_SYSCOLORCHANGE, and WM_SETTINGCHANGE
// for the theme or high contrast. The flag is read again when one comes.
[[nodiscard]] bool IsColourChange(UINT message, WPARAM wParam, LPARAM lParam);

// Solid brushes by colour, each made at its first ask and kept until Clear (few colours are
// ever asked for: the box colours, red, pale cyan).
class SolidBrushes {
 public:
  HBRUSH Get(COLORREF colour) {
    for (const Cached& cached : brushes_) {
      if (cached.colour == colour) return cached.brush.Get();
    }
    brushes_.push_back(Cached{colour, BrushOwner(::CreateSolidBrush(colour))});
    return brushes_.back().brush.Get();
  }
  void Clear() { brushes_.clear(); }

 private:
  struct Cached {
    COLORREF colour;
    BrushOwner brush;
  };
  std::vector<Cached> brushes_;
};

}  // namespace win
