// The control's persistent drawing surface: an off-screen bitmap of the control's size that
// keeps what is drawn until it is cleared, and is copied to the screen on WM_PAINT, so a
// covered window repaints itself and nothing flickers.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win/gdi.h"

namespace textctl {

// Where a caret marker lies on the surface and whether it shows.
struct Marker {
  bool visible = false;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  [[nodiscard]] bool operator==(const Marker& other) const {
    return visible == other.visible && left == other.left && top == other.top &&
           width == other.width && height == other.height;
  }
  [[nodiscard]] bool operator!=(const Marker& other) const { return !(*this == other); }
};

class Surface {
 public:
  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  // A new white bitmap of that size; the old picture is dropped.
  void Resize(HWND owner, int width, int height);
  // Deletes the bitmaps, fonts and brush; the surface draws nothing until the next Resize.
  void Release();
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] HDC Dc() const { return picture_.Dc(); }

  // The system colours or high contrast changed: the colours taken again, the picture cleared.
  void ColoursChanged();

  // The background over all of the surface, or over `area`; the print position goes to (0, 0).
  void Clear();
  void Clear(const RECT& area);
  // One-pixel line from (x1, y1) up to, not including, (x2, y2), in the text colour.
  void Line(int x1, int y1, int x2, int y2);
  // `count` such lines in one call: each takes two points of `ends`.
  void Lines(const POINT* ends, int count);
  // Draws the text at the print position without background, then moves the print position
  // to x 0 of the next text line.
  void Print(std::wstring_view text);

  int currentX = 0;
  int currentY = 0;

  // The surface font: a fixed face whose size follows the control's FontSize.
  [[nodiscard]] const std::wstring& FontName() const { return fontName_; }
  [[nodiscard]] float FontSize() const { return current_.points; }
  void SetFontSize(float points);
  [[nodiscard]] SIZE TextExtent(std::wstring_view text) const;
  // Width and height of "a" in the surface font, measured once when the font is made.
  [[nodiscard]] SIZE CharSize() const { return current_.charSize; }
  [[nodiscard]] HFONT Font() const { return current_.font.Get(); }

  // Copies `area` of the picture to `target` at the same place, with the markers combined by
  // exclusive or. The markers go over a copy, never into the picture, so they leave no trail;
  // the copy is put together off screen and reaches `target` in one blit.
  void Compose(HDC target, const RECT& area, const Marker* markers, int markerCount) const;

 private:
  // A surface font of one size, with what is measured of it.
  struct SizedFont {
    win::FontOwner font;
    float points = 9.0f;
    SIZE charSize{0, 0};
    int lineHeight = 0;
  };

  void MakeFont(float points);
  void SelectCurrent();
  // The text area's colours from the colour table, into the picture's DC; kept, so that a
  // clear on every key asks nothing.
  void TakeColours();

  HWND owner_ = nullptr;  // the control drawn on: its resolution sizes the fonts
  int width_ = 0;
  int height_ = 0;
  win::BrushOwner markerBrush_;  // the markers' colour, combined with the picture by exclusive or
  win::PenOwner pen_;            // lines in the text colour
  HGDIOBJ originalPen_ = nullptr;
  COLORREF back_ = RGB(255, 255, 255);
  // The font in use and the one used before it. The ruler's labels switch to 9 points and back
  // on every redraw; keeping the previous size saves making a font each time. A third size
  // replaces the older one, which is deleted.
  SizedFont current_;
  SizedFont previous_;
  std::wstring fontName_ = L"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // "ＭＳ ゴシック"
  // Declared after the fonts, so they go first and give the fonts back before these are deleted.
  win::MemoryCanvas picture_;  // the persistent picture
  win::MemoryCanvas compose_;  // scratch for Compose
};

}  // namespace textctl
