// The column ruler: a tick for every column from the gutter's edge, and sideways scrolling.
#include "gutter_test_support.h"

namespace gutter_testing {
namespace {

struct RulerRow {
  const char* name;
  float fontSize;
};

class RulerTicks : public GutterTest, public ::testing::WithParamInterface<RulerRow> {};

TEST_P(RulerTicks, MarkEveryColumnFromTheGutterEdge) {
  control_.SetFontSize(GetParam().fontSize);
  Redraw();
  const int w = ColumnWidth();
  ASSERT_GT(w, 0);
  Picture picture(kWidth, kHeight);
  Compose(picture);

  // The gutter's border at x 38 down from the band, the band's bottom border at y 15.
  EXPECT_TRUE(picture.Ink(38, 16));
  EXPECT_TRUE(picture.Ink(38, kHeight - 1));
  EXPECT_FALSE(picture.Ink(37, 200));
  EXPECT_FALSE(picture.Ink(39, 200));
  EXPECT_TRUE(picture.Ink(5, 15));
  EXPECT_TRUE(picture.Ink(kWidth - 1, 15));
  EXPECT_FALSE(picture.Ink(5, 14));

  int col = 0;
  for (int x = 40; x < kWidth; x += w, ++col) {
    SCOPED_TRACE("column " + std::to_string(col) + " at x " + std::to_string(x));
    const int top = col % 10 == 0 ? 1 : col % 5 == 0 ? 8 : 12;
    for (int y = top; y < 16; ++y) ASSERT_TRUE(picture.Ink(x, y)) << "y " << y;
    if (col % 10 != 0) {
      EXPECT_FALSE(picture.Ink(x, top - 1));
    }
    // Nothing between two ticks low in the band, where the labels do not reach.
    if (x + w < kWidth) {
      EXPECT_FALSE(picture.InkIn(x + 1, 12, x + w, 15));
    }
  }
  // Labels: "0" just right of the gutter edge, "10" at ten columns; none at five.
  EXPECT_TRUE(picture.InkIn(41, 1, 40 + 2 * w, 11));
  EXPECT_TRUE(picture.InkIn(40 + 10 * w + 1, 1, 40 + 10 * w + 4 * w, 11));
  EXPECT_FALSE(picture.InkIn(40 + 5 * w + 1, 1, 40 + 7 * w, 8));
  EXPECT_FALSE(picture.InkIn(40 + 5 * w - 3 * w, 1, 40 + 5 * w, 8));
}

INSTANTIATE_TEST_SUITE_P(GutterTest, RulerTicks,
                         ::testing::Values(RulerRow{"NinePoints", 9.0f}, RulerRow{"TwelvePoints", 12.0f}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GutterTest, SidewaysScrollShiftsTheTicksByAPartialColumn) {
  control_.SetText(std::wstring(400, L'a'));
  Redraw();
  const int w = ColumnWidth();
  for (int p : {7, 3, 2 * w + 1, 10 * w}) {
    SCOPED_TRACE("scrolled by " + std::to_string(p) + " pixels");
    // With its scroll bar the edit window scrolls to a thumb position in pixels.
    ::SendMessageW(Edit(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, p), 0);
    Redraw();
    ASSERT_EQ(::GetScrollPos(Edit(), SB_HORZ), p);
    Picture picture(kWidth, kHeight);
    Compose(picture);
    // Column c's tick lies at 40 - p + c * w; the first at 40 - frac, left of the gutter edge.
    const int firstCol = p / w;
    const int firstX = 40 - p % w;
    EXPECT_TRUE(picture.Ink(firstX, 14));
    EXPECT_FALSE(picture.InkIn(firstX + 1, 12, firstX + w, 15));
    for (int col = firstCol; 40 - p + col * w < kWidth; ++col) {
      const int x = 40 - p + col * w;
      const int top = col % 10 == 0 ? 1 : col % 5 == 0 ? 8 : 12;
      ASSERT_TRUE(picture.Ink(x, top)) << "column " << col;
      if (col % 10 != 0) {
        ASSERT_FALSE(picture.Ink(x, top - 1)) << "column " << col;
      }
    }
  }
}

TEST_F(GutterTest, SidewaysScrollWithoutAScrollBarMovesTheTicksToo) {
  // No horizontal bar: the edit window keeps no scroll position to read.
  ::DestroyWindow(parent_);
  Build(2);
  control_.SetText(std::wstring(400, L'a'));
  ::SetFocus(Edit());
  ::SendMessageW(Edit(), EM_SETSEL, 150, 150);
  ::SendMessageW(Edit(), EM_SCROLLCARET, 0, 0);
  Redraw();
  const int w = ColumnWidth();
  // Where character 150 shows tells how far the text moved: it would sit at the left margin
  // plus 150 columns.
  const int margin = LOWORD(::SendMessageW(Edit(), EM_GETMARGINS, 0, 0));
  const int shown = static_cast<short>(LOWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, 150, 0)));
  const int p = margin + 150 * w - shown;
  ASSERT_GT(p, 0);
  Picture picture(kWidth, kHeight);
  Compose(picture);
  const int firstX = 40 - p % w;
  EXPECT_TRUE(picture.Ink(firstX, 14));
  EXPECT_FALSE(picture.InkIn(firstX + 1, 12, firstX + w, 15));
  const int tenth = (p / w + 9) / 10 * 10;  // the first full-height tick shown
  EXPECT_TRUE(picture.Ink(40 - p + tenth * w, 1));
  EXPECT_FALSE(picture.Ink(40 - p + (tenth + 5) * w, 7));
}

}  // namespace
}  // namespace gutter_testing
