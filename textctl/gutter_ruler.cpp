// Layout of the edit window on the surface, and the full redraw of gutter, ruler and markers.
#include <cmath>

#include "textctl/usr_text_w.h"

namespace textctl {
namespace {

// Rounds to the nearest whole number, halves to the even neighbour (the default rounding mode).
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// A number as the surface prints it: a blank, the digits and a blank. Returns the length.
int FormatNumber(unsigned value, wchar_t (&text)[16], int& digitCount) {
  wchar_t digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<wchar_t>(L'0' + value % 10);
    value /= 10;
  } while (value != 0);
  int length = 0;
  text[length++] = L' ';
  for (int i = n - 1; i >= 0; --i) text[length++] = digits[i];
  text[length++] = L' ';
  digitCount = n;
  return length;
}

}  // namespace

int UsrTextW::GutterPixelsFor(int lineCount) const {
  int digits = 1;
  for (unsigned n = lineCount > 0 ? static_cast<unsigned>(lineCount) : 1u; n >= 10; n /= 10) ++digits;
  // The digits end 3 pixels left of the gutter's edge and keep a pixel free at the left, as the
  // six digits of line 999,999 do in the 40 pixels at the default size; the leading blank may
  // fall outside. Texts whose numbers fit keep the 40 pixels exactly.
  const int needed = surface_.CharSize().cx * digits + 4;
  return needed > GutterWidth ? needed : GutterWidth;
}

void UsrTextW::Layout() {
  if (hText_ == nullptr) return;
  const int width = surface_.Width();
  const int height = surface_.Height();
  gutterPixels_ = GutterPixelsFor(LineCount());
  const int gutter = gutterPixels_;
  switch (mode_) {
    case TextMode::Plain:
      ::MoveWindow(hText_, 0, 0, width, height, TRUE);
      break;
    case TextMode::LineNumbers:
      ::MoveWindow(hText_, gutter, 0, width - gutter, height, TRUE);
      break;
    case TextMode::LineNumbersAndRuler:
      ::MoveWindow(hText_, gutter, RulerHeight, width - gutter, height - RulerHeight, TRUE);
      break;
  }
  // Drawn over the old picture without clearing it, so the next redraw must reach the screen.
  sDrawRuler();
  sDrawLineNumbers();
  shown_ = PictureInputs{};
  ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void UsrTextW::TextBoxScroll() {
  changedSinceRedraw_ = false;
  // A text that gained or lost a digit in its last line number gets its gutter resized first.
  if (mode_ != TextMode::Plain && hText_ != nullptr && GutterPixelsFor(LineCount()) != gutterPixels_) Layout();
  // Only what the edit window leaves visible is cleared: the rest of the surface is never seen,
  // and clearing all of a tall control on every keystroke would cost more than the drawing.
  RECT areas[4];
  const int areaCount = VisibleAreas(areas);
  for (int i = 0; i < areaCount; ++i) surface_.Clear(areas[i]);
  surface_.currentX = 0;
  surface_.currentY = 0;
  drawn_ = PictureInputs{};
  drawn_.mode = static_cast<int>(mode_);
  sDrawRuler();
  sDrawLineNumbers();
  if (drawn_ != shown_) {
    shown_ = drawn_;
    ::InvalidateRect(Hwnd(), nullptr, FALSE);  // WS_CLIPCHILDREN keeps the edit window out of it
  }
  TextBoxCaretPosChange();
}

int UsrTextW::VisibleAreas(RECT (&areas)[4]) const {
  const RECT all{0, 0, surface_.Width(), surface_.Height()};
  RECT edit{};
  if (hText_ == nullptr || !(::GetWindowLongW(hText_, GWL_STYLE) & WS_VISIBLE) ||
      !::GetWindowRect(hText_, &edit)) {
    areas[0] = all;
    return 1;
  }
  ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&edit), 2);
  if (!::IntersectRect(&edit, &edit, &all)) {
    areas[0] = all;
    return 1;
  }
  const RECT parts[4] = {
      {0, 0, all.right, edit.top},                  // above, the ruler band
      {0, edit.top, edit.left, edit.bottom},        // left, the gutter
      {edit.right, edit.top, all.right, edit.bottom},
      {0, edit.bottom, all.right, all.bottom},
  };
  int count = 0;
  for (const RECT& part : parts) {
    if (!::IsRectEmpty(&part)) areas[count++] = part;
  }
  return count;
}

int UsrTextW::FirstVisibleLine() const {
  // For a multi-line edit window this is the vertical scroll position, and it is kept also when
  // the window has no vertical scroll bar.
  return static_cast<int>(::SendMessageW(hText_, EM_GETFIRSTVISIBLELINE, 0, 0));
}

int UsrTextW::HorizontalOffset() const {
  // How far the text is scrolled sideways, in pixels. A multi-line edit window keeps its
  // horizontal scroll position in pixels (Wine sets it from its x offset), but only while it
  // has the scroll bar. Without one, the first character of the first visible line tells: it
  // sits at the left margin less the offset (EM_POSFROMCHAR answers in 16-bit coordinates).
  if (::GetWindowLongW(hText_, GWL_STYLE) & WS_HSCROLL) return ::GetScrollPos(hText_, SB_HORZ);
  const LRESULT lineStart =
      ::SendMessageW(hText_, EM_LINEINDEX, static_cast<WPARAM>(FirstVisibleLine()), 0);
  if (lineStart < 0) return 0;
  const LRESULT at = ::SendMessageW(hText_, EM_POSFROMCHAR, static_cast<WPARAM>(lineStart), 0);
  if (at == -1) return 0;
  const int leftMargin = LOWORD(::SendMessageW(hText_, EM_GETMARGINS, 0, 0));
  const int offset = leftMargin - static_cast<short>(LOWORD(at));
  return offset > 0 ? offset : 0;
}

void UsrTextW::sDrawRuler() {
  const float roundedSize = static_cast<float>(RoundHalfEven(FontSize()));
  const int gutterWidth = mode_ != TextMode::Plain ? gutterPixels_ : 0;
  const int rulerBottom = mode_ == TextMode::LineNumbersAndRuler ? RulerHeight : 0;
  const int tickBottom = mode_ != TextMode::Plain ? RulerHeight : 0;
  const int width = surface_.Width();
  const int height = surface_.Height();
  drawn_.width = width;
  drawn_.height = height;

  surface_.Line(gutterWidth - 2, rulerBottom, gutterWidth - 2, height);  // the gutter's right border
  const int charWidth = surface_.CharSize().cx;
  if (charWidth > 0 && hText_ != nullptr) {
    const int scrollOffset = HorizontalOffset();
    drawn_.offset = scrollOffset;
    int column = scrollOffset / charWidth;
    const int partialColumn = scrollOffset % charWidth;
    const int firstTickX = gutterWidth - partialColumn;
    const int span = width - gutterWidth;
    // Ticks first, all in one call; the labels afterwards in the 9-point label font.
    tickEnds_.clear();
    const int firstColumn = column;
    for (int dx = 0; dx <= span; dx += charWidth, ++column) {
      const int x = firstTickX + dx;
      const int top = column % 10 == 0 ? 1 : column % 5 == 0 ? 8 : 12;
      tickEnds_.push_back(POINT{x, top});
      tickEnds_.push_back(POINT{x, tickBottom});
    }
    surface_.Lines(tickEnds_.data(), static_cast<int>(tickEnds_.size() / 2));
    surface_.SetFontSize(9.0f);
    wchar_t text[16];
    int digitCount = 0;
    for (int label = (firstColumn + 9) / 10 * 10; label < column; label += 10) {
      const int length = FormatNumber(static_cast<unsigned>(label), text, digitCount);
      surface_.currentX = firstTickX + (label - firstColumn) * charWidth - 2;
      surface_.currentY = 0;
      surface_.Print(std::wstring_view(text, static_cast<std::size_t>(length)));
    }
  }
  surface_.SetFontSize(roundedSize);
  drawn_.fontSize = roundedSize;
}

void UsrTextW::sDrawLineNumbers() {
  if (mode_ == TextMode::Plain) return;
  const int gutterWidth = gutterPixels_;
  const int rulerBottom = mode_ == TextMode::LineNumbersAndRuler ? RulerHeight : 0;
  const int height = surface_.Height();
  surface_.currentY = rulerBottom;
  surface_.Line(0, rulerBottom - 1, surface_.Width(), rulerBottom - 1);  // the ruler band's bottom border
  if (hText_ == nullptr) return;
  const int first = FirstVisibleLine() + 1;
  const int count = LineCount();
  drawn_.firstLine = first;
  drawn_.lineCount = count;
  const int last = height - rulerBottom + first - 1;
  const int charWidth = surface_.CharSize().cx;
  wchar_t text[16];
  int digitCount = 0;
  for (int line = first; line <= last; ++line) {
    // No more than fit: a number printed below the surface's bottom would be lost.
    if (surface_.currentY >= height) break;
    const int length = FormatNumber(static_cast<unsigned>(line), text, digitCount);
    // The leading blank is one column wide, so the digits of every number end at x gutterWidth - 3.
    surface_.currentX = gutterWidth - charWidth * (digitCount + 1) - 3;
    surface_.Print(std::wstring_view(text, static_cast<std::size_t>(length)));
    if (line >= count) break;
  }
}

}  // namespace textctl
