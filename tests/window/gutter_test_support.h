// The gutter tests' fixture: a standalone text control in a plain parent with a recording host,
// and a picture of the control's size to read its composed surface back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "text_control_fixture.h"
#include "win/gdi.h"
#include "window_test_support.h"

namespace gutter_testing {

using testing_support::PumpUntil;
using testing_support::WaitForPainted;
using testing_support::WaitForPostedMessages;

// A 32-bit top-down picture of the control's size, read back pixel by pixel.
class Picture {
 public:
  Picture(int width, int height)
      : width_(width), height_(height), dc_(nullptr), bitmap_(testing_support::MakeScreenBitmap(dc_.Get(), width, height, bits_)),
        select_(dc_.Get(), bitmap_.Get()) {
    // Grey where nothing is drawn, so "not drawn" differs from white.
    if (bits_ != nullptr) std::fill(bits_, bits_ + width * height, 0x00808080u);
  }

  [[nodiscard]] HDC Dc() const { return dc_.Get(); }
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  // 0x00RRGGBB as the DIB holds it.
  [[nodiscard]] std::uint32_t At(int x, int y) const {
    ::GdiFlush();
    return bits_[y * width_ + x];
  }
  // Black text or lines; black under a blue marker becomes blue, so only red and green count.
  [[nodiscard]] bool Ink(int x, int y) const {
    const std::uint32_t p = At(x, y);
    return ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128;
  }
  [[nodiscard]] bool InkIn(int left, int top, int right, int bottom) const {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (Ink(x, y)) return true;
      }
    }
    return false;
  }

 private:
  int width_;
  int height_;
  std::uint32_t* bits_ = nullptr;  // the bitmap's own pixels
  win::MemoryDC dc_;
  win::BitmapOwner bitmap_;
  win::SelectGuard select_;  // goes first, so the bitmap is deselected before it is deleted
};

class GutterTest : public testing_support::TextControlFixture {
 protected:
  // One half-width column: "a" in the surface font, which is fixed-pitch.
  int ColumnWidth() const { return control_.DrawingSurface().TextExtent(L"a").cx; }
  // The edit window's own line height: where line 1 starts below line 0.
  int EditLineHeight() const {
    const auto y0 = static_cast<short>(HIWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, 0, 0)));
    const auto line1 = ::SendMessageW(Edit(), EM_LINEINDEX, 1, 0);
    const auto y1 = static_cast<short>(HIWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, line1, 0)));
    return y1 - y0;
  }
  int SurfaceLineHeight() const {
    TEXTMETRICW tm{};
    ::GetTextMetricsW(control_.DrawingSurface().Dc(), &tm);
    return tm.tmHeight;
  }
  // Lets the edit window paint (which redraws the gutter), then redraws once more for sure.
  void Redraw() {
    ASSERT_TRUE(WaitForPainted(parent_));
    control_.TextBoxScroll();
  }
  void Compose(Picture& picture) const { control_.PaintSurface(picture.Dc()); }
  void RawSurface(Picture& picture) const {
    ::BitBlt(picture.Dc(), 0, 0, kWidth, kHeight, control_.DrawingSurface().Dc(), 0, 0, SRCCOPY);
  }
  void ClickAt(int x, int y, bool right = false) {
    testing_support::Click(control_.Hwnd(), x, y, right);
    ASSERT_TRUE(WaitForPostedMessages());
  }
  // Makes the control just tall enough for `count` lines of text under the ruler, so that
  // the edit window can be scrolled through a short text. Returns the control's height.
  int FitLines(int count) {
    RECT client{};
    ::GetClientRect(Edit(), &client);
    // The band and the edit window's scroll bar stay; the text area gets `count` lines.
    const int height = kHeight - client.bottom + count * SurfaceLineHeight();
    control_.Move(0, 0, kWidth, height);
    EXPECT_TRUE(WaitForPainted(parent_));
    return height;
  }
  std::wstring Lines(int count) {
    std::wstring text;
    for (int i = 1; i <= count; ++i) {
      text += L"line " + std::to_wstring(i);
      if (i < count) text += L"\r\n";
    }
    return text;
  }
};

}  // namespace gutter_testing
