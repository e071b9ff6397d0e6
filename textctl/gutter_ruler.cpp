// Layout of the edit window on the surface, and the full redraw of gutter, ruler and markers.
#include "textctl/usr_text_w.h"

namespace textctl {

void UsrTextW::Layout() {
  if (hText_ == nullptr) return;
  const int w = surface_.Width();
  const int h = surface_.Height();
  switch (mode_) {
    case 0:
      ::MoveWindow(hText_, 0, 0, w, h, TRUE);
      break;
    case 1:
      ::MoveWindow(hText_, GutterWidth, 0, w - GutterWidth, h, TRUE);
      break;
    default:
      ::MoveWindow(hText_, GutterWidth, RulerHeight, w - GutterWidth, h - RulerHeight, TRUE);
      break;
  }
  sDrawRuler();
  sDrawLineNumbers();
  ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void UsrTextW::TextBoxScroll() {
  surface_.Clear();
  sDrawRuler();
  sDrawLineNumbers();
  TextBoxCaretPosChange();
  ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void UsrTextW::sDrawRuler() {}

void UsrTextW::sDrawLineNumbers() {}

}  // namespace textctl
