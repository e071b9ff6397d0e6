// The caret markers on the ruler and in the gutter: they follow the caret and hide on their own.
#include "gutter_test_support.h"

namespace gutter_testing {
namespace {

class CaretMarkers : public GutterTest {
 protected:
  // The composed picture must be the surface with the blue of each visible marker flipped,
  // and nothing else changed.
  void ExpectMarkersOverSurface() {
    Picture raw(kWidth, kHeight);
    RawSurface(raw);
    Picture shown(kWidth, kHeight);
    Compose(shown);
    const textctl::Marker& column = control_.RulerMarker(0);
    const textctl::Marker& line = control_.RulerMarker(1);
    auto inside = [](const textctl::Marker& m, int x, int y) {
      return m.visible && x >= m.left && x < m.left + m.width && y >= m.top && y < m.top + m.height;
    };
    for (int y = 0; y < kHeight; ++y) {
      const int right = y < 16 ? kWidth : 40;  // the band and the gutter
      for (int x = 0; x < right; ++x) {
        const std::uint32_t flip = (inside(column, x, y) != inside(line, x, y)) ? 0x0000FF : 0;
        ASSERT_EQ(shown.At(x, y), raw.At(x, y) ^ flip) << "x " << x << " y " << y;
      }
    }
  }
};

TEST_F(CaretMarkers, FollowTheCaretAndHideEachOnItsOwn) {
  control_.SetText(L"abc\r\ndefgh\r\nij");
  ::SetFocus(Edit());
  ::SendMessageW(Edit(), EM_SETSEL, 8, 8);  // line 1, after "def"
  Redraw();
  POINT caret{};
  ASSERT_TRUE(::GetCaretPos(&caret));
  const SIZE a = control_.DrawingSurface().TextExtent(L"a");
  const textctl::Marker& column = control_.RulerMarker(0);
  const textctl::Marker& line = control_.RulerMarker(1);
  EXPECT_TRUE(column.visible);
  EXPECT_EQ(column.left, 40 + caret.x);
  EXPECT_EQ(column.top, 0);
  EXPECT_EQ(column.width, a.cx);
  EXPECT_EQ(column.height, 16);
  EXPECT_TRUE(line.visible);
  EXPECT_EQ(line.left, 0);
  EXPECT_EQ(line.top, 16 + caret.y);
  EXPECT_EQ(line.width, 40);
  EXPECT_EQ(line.height, a.cy);
  EXPECT_EQ(caret.y, EditLineHeight());
  ExpectMarkersOverSurface();

  // Moving leaves no trail behind.
  ::SendMessageW(Edit(), EM_SETSEL, 1, 1);
  Redraw();
  ASSERT_TRUE(::GetCaretPos(&caret));
  EXPECT_EQ(line.top, 16 + caret.y);
  ExpectMarkersOverSurface();

  // A caret left of the text hides the column marker only.
  ::SetCaretPos(-5, 30);
  control_.TextBoxCaretPosChange();
  EXPECT_FALSE(column.visible);
  EXPECT_TRUE(line.visible);
  EXPECT_EQ(line.top, 16 + 30);
  ExpectMarkersOverSurface();
  ::SetCaretPos(20, -3);
  control_.TextBoxCaretPosChange();
  EXPECT_TRUE(column.visible);
  EXPECT_FALSE(line.visible);
  ExpectMarkersOverSurface();
}

// The redraw after a key-up is left out when nothing went down since the last redraw (the
// key-up of a typed character): an arrow key's still moves the markers, as does a character.
TEST_F(CaretMarkers, FollowAnArrowKeyAndACharacter) {
  control_.SetText(Lines(5));
  ::SetFocus(Edit());
  ::SendMessageW(Edit(), EM_SETSEL, 0, 0);
  Redraw();
  const int top = control_.RulerMarker(1).top;
  testing_support::PressKey(Edit(), VK_DOWN);  // moves the caret without a repaint of the text
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(control_.RulerMarker(1).top, top + EditLineHeight());
  const int left = control_.RulerMarker(0).left;
  testing_support::PressKey(Edit(), VK_RIGHT);
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(control_.RulerMarker(0).left, left + ColumnWidth());
  testing_support::TypeText(Edit(), L"x");
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(control_.RulerMarker(0).left, left + 2 * ColumnWidth());
  EXPECT_EQ(control_.RulerMarker(1).top, top + EditLineHeight());
}

TEST_F(CaretMarkers, ScrolledPastTheCaretHidesTheColumnMarker) {
  control_.SetText(std::wstring(400, L'a'));
  ::SetFocus(Edit());
  ::SendMessageW(Edit(), EM_SETSEL, 0, 0);
  ::SendMessageW(Edit(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
  Redraw();
  POINT caret{};
  ASSERT_TRUE(::GetCaretPos(&caret));
  ASSERT_LT(caret.x, 0);
  EXPECT_FALSE(control_.RulerMarker(0).visible);
  EXPECT_TRUE(control_.RulerMarker(1).visible);
  ExpectMarkersOverSurface();
}

}  // namespace
}  // namespace gutter_testing
