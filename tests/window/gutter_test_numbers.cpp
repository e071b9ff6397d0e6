// The gutter's line numbers: the visible lines right-aligned, and a gutter that widens for
// seven digits.
#include "gutter_test_support.h"

namespace gutter_testing {
namespace {

struct NumbersRow {
  const char* name;
  int mode;
  int lineCount;
  int scrollTo;      // 0-based first visible line
  int visibleLines;  // the control is made that tall; 0 leaves it as it is
  int firstNumber;
  int lastNumber;    // 0: as many as fit
};

class LineNumbers : public GutterTest, public ::testing::WithParamInterface<NumbersRow> {};

// The gutter holds exactly the expected numbers, their digits ending at x 37: compared with
// the same numbers printed in the surface font into a picture of our own.
TEST_P(LineNumbers, ShowTheVisibleLinesRightAligned) {
  const NumbersRow& row = GetParam();
  control_.SetMode(row.mode);
  control_.SetText(row.lineCount > 0 ? Lines(row.lineCount) : L"");
  const int height = row.visibleLines > 0 ? FitLines(row.visibleLines) : kHeight;
  ::SendMessageW(Edit(), EM_LINESCROLL, 0, row.scrollTo);
  Redraw();
  ASSERT_EQ(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0), row.scrollTo);
  const int w = ColumnWidth();
  const int top = row.mode == 2 ? 16 : 0;
  const int lineHeight = SurfaceLineHeight();
  const int lastNumber =
      row.lastNumber > 0 ? row.lastNumber : row.firstNumber + (height - top + lineHeight - 1) / lineHeight - 1;
  if (row.lineCount > 1) {
    EXPECT_EQ(lineHeight, EditLineHeight());
  }

  Picture shown(kWidth, kHeight);
  Compose(shown);
  Picture expected(kWidth, kHeight);
  {
    const RECT white{0, 0, kWidth, kHeight};
    ::FillRect(expected.Dc(), &white, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    win::SelectGuard font(expected.Dc(), control_.DrawingSurface().Font());
    ::SetBkMode(expected.Dc(), TRANSPARENT);
    for (int n = row.firstNumber; n <= lastNumber; ++n) {
      const std::wstring text = L" " + std::to_wstring(n) + L" ";
      const int digits = static_cast<int>(text.size()) - 2;
      ::TextOutW(expected.Dc(), 37 - w * (digits + 1), top + (n - row.firstNumber) * lineHeight, text.c_str(),
                 static_cast<int>(text.size()));
    }
  }
  int inkRows = 0;
  for (int y = top; y < height; ++y) {
    for (int x = 0; x < 38; ++x) {
      // Red and green only: the line marker flips the blue of what lies under it.
      ASSERT_EQ(shown.At(x, y) & 0xFFFF00, expected.At(x, y) & 0xFFFF00) << "x " << x << " y " << y;
    }
    if (shown.InkIn(0, y, 38, y + 1)) ++inkRows;
    // Digits end at x 37, one pixel left of the border.
    ASSERT_FALSE(shown.Ink(37, y)) << "y " << y;
  }
  EXPECT_GT(inkRows, 0);
  // Nothing below the last number.
  const int below = top + (lastNumber - row.firstNumber + 1) * lineHeight;
  EXPECT_FALSE(shown.InkIn(0, below, 38, height));
}

INSTANTIATE_TEST_SUITE_P(
    GutterTest, LineNumbers,
    ::testing::Values(NumbersRow{"NineLines", 2, 9, 0, 0, 1, 9},
                      NumbersRow{"TwelveLinesFromTheThird", 2, 12, 2, 10, 3, 12},
                      NumbersRow{"EmptyTextShowsOne", 2, 0, 0, 0, 1, 1},
                      NumbersRow{"WithoutRulerFromTheTop", 1, 9, 0, 0, 1, 9},
                      NumbersRow{"MoreLinesThanFit", 2, 100, 40, 0, 41, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Seven-digit line numbers widen the gutter so that none loses a digit; six still fit in the 40
// pixels, which stay exactly as they are. The ruler, the line marker and gutter clicks follow.
TEST_F(GutterTest, GutterWidensForSevenDigitLineNumbers) {
  const int w = ColumnWidth();
  const int lineHeight = SurfaceLineHeight();
  for (const int lineCount : {999999, 1000000}) {
    SCOPED_TRACE(lineCount);
    const int gutter = lineCount < 1000000 ? 40 : std::max(40, 7 * w + 4);
    std::wstring text;
    text.reserve(static_cast<std::size_t>(lineCount - 1) * 2);
    for (int i = 1; i < lineCount; ++i) text += L"\r\n";
    control_.SetText(text);
    ::SendMessageW(Edit(), EM_LINESCROLL, 0, lineCount);
    Redraw();
    ASSERT_EQ(control_.LineCount(), lineCount);
    const auto first = static_cast<int>(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0)) + 1;
    ASSERT_GT(first, lineCount - 30);
    EXPECT_EQ(control_.GutterPixels(), gutter);
    RECT edit{};
    ::GetWindowRect(Edit(), &edit);
    ::MapWindowPoints(nullptr, control_.Hwnd(), reinterpret_cast<POINT*>(&edit), 2);
    EXPECT_EQ(edit.left, gutter);

    // The numbers as the surface font prints them, their digits ending 3 pixels left of the edge.
    Picture shown(kWidth, kHeight);
    Compose(shown);
    Picture expected(kWidth, kHeight);
    {
      const RECT white{0, 0, kWidth, kHeight};
      ::FillRect(expected.Dc(), &white, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
      win::SelectGuard font(expected.Dc(), control_.DrawingSurface().Font());
      ::SetBkMode(expected.Dc(), TRANSPARENT);
      for (int n = first; n <= lineCount; ++n) {
        const std::wstring number = L" " + std::to_wstring(n) + L" ";
        const int digits = static_cast<int>(number.size()) - 2;
        ::TextOutW(expected.Dc(), gutter - 3 - w * (digits + 1), 16 + (n - first) * lineHeight, number.c_str(),
                   static_cast<int>(number.size()));
      }
    }
    const int bottom = 16 + (lineCount - first + 1) * lineHeight;
    for (int y = 16; y < bottom; ++y) {
      for (int x = 0; x < gutter - 2; ++x) {
        ASSERT_EQ(shown.At(x, y) & 0xFFFF00, expected.At(x, y) & 0xFFFF00) << "x " << x << " y " << y;
      }
      ASSERT_TRUE(shown.Ink(gutter - 2, y)) << "the gutter's border, y " << y;
    }
    // Every digit of the last number is inside the gutter: ink in its first column.
    const int digits = lineCount < 1000000 ? 6 : 7;
    ASSERT_GE(gutter - 3 - digits * w, 0);
    EXPECT_TRUE(shown.InkIn(gutter - 3 - digits * w, bottom - lineHeight, gutter - 3 - (digits - 1) * w, bottom));
    // Column 0 of the ruler starts at the gutter's edge with a full-height tick.
    EXPECT_TRUE(shown.Ink(gutter, 1));
    EXPECT_FALSE(shown.InkIn(gutter + 1, 12, gutter + w, 15));
    EXPECT_EQ(control_.RulerMarker(1).width, gutter);

    // A click on the gutter's right part, past 40 pixels when it is wider, selects that line.
    const int line = lineCount - 1;  // 0-based: the last one
    ClickAt(gutter - 3, 16 + (line + 1 - first) * lineHeight + lineHeight / 2);
    ASSERT_TRUE(WaitForPostedMessages());
    DWORD start = 0, end = 0;
    ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, static_cast<DWORD>(::SendMessageW(Edit(), EM_LINEINDEX, line, 0)));
  }
  // Back to a short text: the gutter is 40 pixels again.
  control_.SetText(Lines(3));
  Redraw();
  EXPECT_EQ(control_.GutterPixels(), 40);
}

TEST_F(GutterTest, TwoDigitNumbersReachOneColumnFurtherLeft) {
  control_.SetText(Lines(12));
  FitLines(10);
  ::SendMessageW(Edit(), EM_LINESCROLL, 0, 2);
  Redraw();
  ASSERT_EQ(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0), 2);
  const int w = ColumnWidth();
  const int lineHeight = SurfaceLineHeight();
  Picture picture(kWidth, kHeight);
  Compose(picture);
  for (int n = 3; n <= 12; ++n) {
    const int y = 16 + (n - 3) * lineHeight;
    SCOPED_TRACE(n);
    EXPECT_TRUE(picture.InkIn(37 - w, y, 37, y + lineHeight));
    EXPECT_EQ(picture.InkIn(37 - 2 * w, y, 37 - w, y + lineHeight), n >= 10);
  }
}

}  // namespace
}  // namespace gutter_testing
