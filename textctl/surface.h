// The control's persistent drawing surface: an off-screen bitmap of the control's size that
// keeps what is drawn until it is cleared, and is copied to the screen on WM_PAINT, so a
// covered window repaints itself and nothing flickers.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win/gdi.h"

namespace textctl {

class Surface {
 public:
  static constexpr COLORREF kBackColor = RGB(255, 255, 255);

  Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  ~Surface();

  // A new white bitmap of that size; the old picture is dropped.
  void Resize(HWND owner, int width, int height);
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] HDC Dc() const { return dc_; }

  // White background; the print position goes to (0, 0).
  void Clear();
  // One-pixel line from (x1, y1) up to, not including, (x2, y2), in the text colour.
  void Line(int x1, int y1, int x2, int y2);
  // Draws the text at the print position without background, then moves the print position
  // to x 0 of the next text line.
  void Print(std::wstring_view text);

  int currentX = 0;
  int currentY = 0;

  // The surface font: a fixed face whose size follows the control's FontSize.
  [[nodiscard]] const std::wstring& FontName() const { return fontName_; }
  [[nodiscard]] float FontSize() const { return fontSize_; }
  void SetFontSize(float points);
  [[nodiscard]] SIZE TextExtent(std::wstring_view text) const;
  [[nodiscard]] HFONT Font() const { return font_.Get(); }

 private:
  void ReleaseDc();
  void SelectFont();

  int width_ = 0;
  int height_ = 0;
  HDC dc_ = nullptr;  // memory DC owned here, deleted in ReleaseDc
  win::BitmapOwner bitmap_;
  win::FontOwner font_;
  HGDIOBJ originalBitmap_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;
  std::wstring fontName_ = L"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // "ＭＳ ゴシック"
  float fontSize_ = 9.0f;
};

}  // namespace textctl
