// Painting: the screen shows the composed picture, and a redraw repaints only what changed.
#include "gutter_test_support.h"

namespace gutter_testing {
namespace {

TEST_F(GutterTest, TheScreenShowsTheComposedPicture) {
  control_.SetText(Lines(5));
  ::SetFocus(Edit());
  ::SendMessageW(Edit(), EM_SETSEL, 6, 6);
  ::UpdateWindow(parent_);
  Redraw();
  ::UpdateWindow(control_.Hwnd());
  Picture composed(kWidth, kHeight);
  Compose(composed);
  Picture screen(kWidth, kHeight);
  {
    win::WindowDC dc(control_.Hwnd());
    ::BitBlt(screen.Dc(), 0, 0, kWidth, kHeight, dc.Get(), 0, 0, SRCCOPY);
  }
  for (int y = 0; y < kHeight; ++y) {
    const int right = y < 16 ? kWidth : 40;
    for (int x = 0; x < right; ++x) {
      ASSERT_EQ(screen.At(x, y), composed.At(x, y)) << "x " << x << " y " << y;
    }
  }
}

TEST_F(GutterTest, ARedrawRepaintsOnlyWhatChanged) {
  control_.SetText(Lines(5));
  ::SetFocus(Edit());
  ::SendMessageW(Edit(), EM_SETSEL, 0, 0);
  Redraw();
  ::UpdateWindow(control_.Hwnd());
  RECT dirty{};
  // The same picture again: nothing to repaint.
  control_.TextBoxScroll();
  EXPECT_FALSE(::GetUpdateRect(control_.Hwnd(), &dirty, FALSE));

  // The caret moves a line down and two columns on: only the old and the new places of the
  // markers are repainted.
  const textctl::Marker before = control_.RulerMarker(1);
  ::SendMessageW(Edit(), EM_SETSEL, 10, 10);
  control_.TextBoxCaretPosChange();
  ASSERT_TRUE(::GetUpdateRect(control_.Hwnd(), &dirty, FALSE));
  const textctl::Marker& after = control_.RulerMarker(1);
  EXPECT_EQ(dirty.top, 0);  // the column marker in the band
  EXPECT_EQ(dirty.bottom, after.top + after.height);
  EXPECT_EQ(dirty.right, control_.RulerMarker(0).left + control_.RulerMarker(0).width);
  EXPECT_GT(after.top, before.top);
  ::UpdateWindow(control_.Hwnd());

  // A new line changes the numbers: the gutter is repainted.
  control_.SetText(Lines(6));
  control_.TextBoxScroll();
  ASSERT_TRUE(::GetUpdateRect(control_.Hwnd(), &dirty, FALSE));
  EXPECT_EQ(dirty.left, 0);
  EXPECT_EQ(dirty.bottom, kHeight);
}

}  // namespace
}  // namespace gutter_testing
