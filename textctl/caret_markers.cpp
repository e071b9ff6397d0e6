// The caret markers in the gutter and the ruler, gutter clicks, and the line routines.
#include <cmath>

#include "textctl/usr_text_w.h"
#include "win/each_step.h"

namespace textctl {

void UsrTextW::SizeMarkers() {
  const SIZE a = surface_.CharSize();
  shpRuler_[0].width = a.cx;
  shpRuler_[0].height = RulerHeight;
  shpRuler_[1].width = gutterPixels_;
  shpRuler_[1].height = a.cy;
}

void UsrTextW::InvalidateMarker(const Marker& marker) {
  if (!marker.visible) return;
  const RECT box{marker.left, marker.top, marker.left + marker.width, marker.top + marker.height};
  ::InvalidateRect(Hwnd(), &box, FALSE);
}

void UsrTextW::TextBoxCaretPosChange() {
  const Marker before[2] = {shpRuler_[0], shpRuler_[1]};
  // Sized from the surface font as it is now: a redraw rounds a fractional FontSize, and the
  // line marker then still covers exactly one line.
  SizeMarkers();
  POINT caret{};
  if (CaretPoint(caret)) {
    const int gutterWidth = mode_ != TextMode::Plain ? gutterPixels_ : 0;
    const int rulerBottom = mode_ == TextMode::LineNumbersAndRuler ? RulerHeight : 0;
    // Each marker hides on its own: a caret left of the text hides only the column marker.
    shpRuler_[0].visible = caret.x >= 0;
    shpRuler_[0].left = gutterWidth + caret.x;
    shpRuler_[0].top = 0;
    shpRuler_[1].visible = caret.y >= 0;
    shpRuler_[1].left = 0;
    shpRuler_[1].top = rulerBottom + caret.y;
  }
  // The markers are combined with the picture when it is painted; only a change is repainted.
  for (int i = 0; i < 2; ++i) {
    if (shpRuler_[i] == before[i]) continue;
    InvalidateMarker(before[i]);
    InvalidateMarker(shpRuler_[i]);
  }
}

bool UsrTextW::EditOwnsCaret() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return ::GetGUIThreadInfo(::GetCurrentThreadId(), &info) && info.hwndCaret == hText_;
}

bool UsrTextW::CaretPoint(POINT& at) {
  // The system caret belongs to whichever window has the focus. While the edit window owns it,
  // it says where the text's caret is; while a check box or a result box has the focus, the
  // caret end of the edit window's selection tells. Asked every time, so that the caret end is
  // seen while it can be.
  const SelectionEnds ends = Selection();
  if (EditOwnsCaret()) return ::GetCaretPos(&at) != FALSE;
  const LRESULT pos = ::SendMessageW(hText_, EM_POSFROMCHAR, ends.caret, 0);
  if (pos == -1) return false;
  // Client coordinates as 16-bit signed numbers, negative above or left of the window.
  at.x = static_cast<short>(LOWORD(pos));
  at.y = static_cast<short>(HIWORD(pos));
  return true;
}

void UsrTextW::PaintSurface(HDC target) const {
  RECT clip{};
  if (::GetClipBox(target, &clip) == ERROR) clip = RECT{0, 0, surface_.Width(), surface_.Height()};
  RECT areas[4];
  const int areaCount = VisibleAreas(areas);
  for (int i = 0; i < areaCount; ++i) {
    RECT part{};
    if (::IntersectRect(&part, &areas[i], &clip)) surface_.Compose(target, part, shpRuler_, 2);
  }
}

void UsrTextW::OnSurfaceMouseDown(short button, short shift, float x, float y) {
  host_.OnTextMouseDown(button, shift, x, y);
  win::RunStep(L"gutter click", [&] {
    if (hText_ == nullptr) return;
    if (mode_ != TextMode::LineNumbers) y -= static_cast<float>(RulerHeight);  // into the edit window's coordinates
    if (x < static_cast<float>(gutterPixels_)) {
      int line = GetTextBoxLineFromPos(hText_, static_cast<int>(std::nearbyint(x)),
                                       static_cast<int>(std::nearbyint(y))) + 1;
      sJumpLine(line);
      TextBoxCaretPosChange();
    }
    ::SetFocus(hText_);
    ExtendSelectionToLineEnd();
    TextBoxCaretPosChange();
  });
}

void UsrTextW::OnSurfaceMouseUp(short button, short shift, float x, float y) {
  host_.OnTextMouseUp(button, shift, x, y);
}

// What Shift+End then Shift+Right do in the edit window, set directly: the selection keeps its
// anchor and its caret end moves to the start of the next line, past the line break, or to the
// end of the text on the last line. After a gutter click the caret is at the line's start with
// nothing selected, so the line with its line break is selected.
void UsrTextW::ExtendSelectionToLineEnd() {
  const SelectionEnds ends = Selection();
  const auto line = static_cast<int>(::SendMessageW(hText_, EM_LINEFROMCHAR, ends.caret, 0));
  const int lineCount = LineCount();
  LRESULT target = line + 1 < lineCount
                       ? ::SendMessageW(hText_, EM_LINEINDEX, static_cast<WPARAM>(line + 1), 0)
                       : ::SendMessageW(hText_, WM_GETTEXTLENGTH, 0, 0);
  if (target < 0) target = ::SendMessageW(hText_, WM_GETTEXTLENGTH, 0, 0);
  SetSelection(ends.anchor, static_cast<DWORD>(target));
}

int UsrTextW::GetTextBoxLineFromPos(HWND hwnd, int x, int y) const {
  const LRESULT r = ::SendMessageW(hwnd, EM_CHARFROMPOS, 0, MAKELPARAM(x, y));
  // The answer holds the line in 16 bits. The line at a point of the window lies within a
  // screen's height of the first visible line, so the full number is that line plus the
  // 16-bit difference read as signed, which holds past line 65,535.
  const auto first = static_cast<int>(::SendMessageW(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0));
  const auto delta = static_cast<short>(static_cast<unsigned short>(HIWORD(r) - (first & 0xFFFF)));
  int line = first + delta;
  const auto count = static_cast<int>(::SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0));
  if (line > count - 1) line = count - 1;
  return line > 0 ? line : 0;
}

std::wstring UsrTextW::GetTextBoxLineString(HWND hwnd, int lngLine) const {
  std::wstring buffer(2048, L'\0');
  buffer[0] = static_cast<wchar_t>(2048);
  const LRESULT copied = ::SendMessageW(hwnd, EM_GETLINE, static_cast<WPARAM>(lngLine),
                                        reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return buffer;
}

int UsrTextW::GetTextBoxLineIndex(HWND hwnd, int lngLine) const {
  return static_cast<int>(::SendMessageW(hwnd, EM_LINEINDEX, static_cast<WPARAM>(lngLine), 0));
}

void UsrTextW::sJumpLine(int& lngLine) {
  if (lngLine <= 0) return;
  SetSelStart(GetTextBoxLineIndex(hText_, lngLine - 1));
}

int UsrTextW::GetLine(HWND hwnd) const {
  return static_cast<int>(::SendMessageW(hwnd, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)) + 1;
}

int UsrTextW::GetLineIndex(HWND hwnd, int line) const {
  return static_cast<int>(::SendMessageW(hwnd, EM_LINEINDEX, static_cast<WPARAM>(line - 1), 0));
}

int UsrTextW::GetSelStart(HWND hwnd) const {
  DWORD start = 0;
  ::SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void UsrTextW::GetCaretPosition(HWND hwnd, int& x, int& y) const {
  y = GetLine(hwnd);
  x = GetSelStart(hwnd) - GetLineIndex(hwnd, y) + 1;
}

}  // namespace textctl
