// The gutter, the column ruler, the caret markers, gutter clicks and the font size, read back
// from the pixels of the control's composed surface: a standalone control in a plain parent
// with a recording host, and the main window for the Edit popup menu.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "text_control_fixture.h"
#include "win/gdi.h"

namespace {

using testing_support::PumpUntil;
using testing_support::WaitForPainted;
using testing_support::WaitForPostedMessages;

// A 32-bit top-down picture of the control's size, read back pixel by pixel.
class Picture {
 public:
  Picture(int width, int height)
      : width_(width), height_(height), dc_(nullptr), bitmap_(MakeBitmap(dc_.Get(), width, height, bits_)),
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
  static HBITMAP MakeBitmap(HDC dc, int width, int height, std::uint32_t*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* memory = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    bits = static_cast<std::uint32_t*>(memory);
    return bitmap;
  }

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

// --- The ruler ---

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

// --- Line numbers ---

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

// --- Caret markers ---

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

// --- Gutter clicks ---

class GutterClicks : public GutterTest {
 protected:
  void SetUp() override {
    GutterTest::SetUp();
    control_.SetText(L"one\r\ntwo\r\nthree\r\nfour");
    Redraw();
    lineHeight_ = EditLineHeight();
  }
  // The middle of line `line` (1-based) in the gutter.
  int RowY(int line) const { return 16 + (line - 1) * lineHeight_ + lineHeight_ / 2; }
  int lineHeight_ = 0;
};

TEST_F(GutterClicks, ANumberSelectsItsLineWithTheLineBreak) {
  ClickAt(20, RowY(3));
  EXPECT_EQ(control_.SelStart(), 10);
  EXPECT_EQ(control_.SelText(), L"three\r\n");
  EXPECT_EQ(::GetFocus(), Edit());
  // The host heard both, down first and before the selection changed.
  ASSERT_EQ(host_.mouse.size(), 2u);
  EXPECT_TRUE(host_.mouse[0].down);
  EXPECT_EQ(host_.mouse[0].button, 1);
  EXPECT_EQ(host_.mouse[0].x, 20.0f);
  EXPECT_EQ(host_.mouse[0].y, static_cast<float>(RowY(3)));
  EXPECT_EQ(host_.mouse[0].selStartAtEvent, 0);
  EXPECT_FALSE(host_.mouse[1].down);
  // Typing replaces the line.
  testing_support::TypeText(Edit(), L"X");
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(control_.Text(), L"one\r\ntwo\r\nXfour");
}

TEST_F(GutterClicks, TheLastLineAndBelowItSelectToTheEndOfTheText) {
  ClickAt(20, RowY(4));
  EXPECT_EQ(control_.SelText(), L"four");
  ClickAt(20, RowY(1));
  EXPECT_EQ(control_.SelText(), L"one\r\n");
  ClickAt(20, RowY(12));
  EXPECT_EQ(control_.SelStart(), 17);
  EXPECT_EQ(control_.SelText(), L"four");
}

TEST_F(GutterClicks, RightButtonSelectsAndRaisesMouseUp) {
  ClickAt(10, RowY(2), true);
  EXPECT_EQ(control_.SelText(), L"two\r\n");
  ASSERT_EQ(host_.mouse.size(), 2u);
  EXPECT_TRUE(host_.mouse[0].down);
  EXPECT_EQ(host_.mouse[0].button, 2);
  EXPECT_FALSE(host_.mouse[1].down);
  EXPECT_EQ(host_.mouse[1].button, 2);
}

TEST_F(GutterClicks, RulerClickExtendsTheSelectionToTheLineEndPlusOne) {
  ::SendMessageW(Edit(), EM_SETSEL, 6, 6);  // in "two"
  ClickAt(200, 5);
  EXPECT_EQ(control_.SelStart(), 6);
  EXPECT_EQ(control_.SelText(), L"wo\r\n");
  // From a selection the caret end moves on; on the last line it stops at the end of the text.
  ::SendMessageW(Edit(), EM_SETSEL, 12, 18);
  ClickAt(100, 8);
  EXPECT_EQ(control_.SelStart(), 12);
  EXPECT_EQ(control_.SelText(), L"ree\r\nfour");
  // A selection made backwards keeps its anchor at the far end.
  ::SendMessageW(Edit(), EM_SETSEL, 8, 1);
  ClickAt(100, 8);
  EXPECT_EQ(control_.SelStart(), 5);
  EXPECT_EQ(control_.SelText(), L"two");
}

TEST_F(GutterClicks, LinesPastSixtyFiveThousandAreFound) {
  std::wstring text;
  constexpr int kLines = 70000;
  text.reserve(kLines * 7);
  for (int i = 0; i < kLines; ++i) text += (i + 1 < kLines) ? L"x" + std::to_wstring(i) + L"\r\n" : L"end";
  control_.SetText(text);
  ::SendMessageW(Edit(), EM_LINESCROLL, 0, 69990);
  Redraw();
  const auto first = static_cast<int>(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0));
  ASSERT_GT(first, 65535);
  ClickAt(20, RowY(3));
  EXPECT_EQ(control_.GetLine(Edit()), first + 3);
  EXPECT_EQ(control_.SelText(), control_.GetTextBoxLineString(Edit(), first + 2) + L"\r\n");
  EXPECT_EQ(control_.GetTextBoxLineFromPos(Edit(), 5, 2 * lineHeight_ + 1), first + 2);
}

TEST_F(GutterTest, LineRoutines) {
  control_.SetText(L"ab\r\ncdefg\r\n\r\nh");
  ::SendMessageW(Edit(), EM_SETSEL, 7, 7);  // after the third character of line 2
  int x = 0;
  int y = 0;
  control_.GetCaretPosition(Edit(), x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(control_.GetLineIndex(Edit(), 2), 4);
  EXPECT_EQ(control_.GetTextBoxLineIndex(Edit(), 2), 11);
  EXPECT_EQ(control_.GetTextBoxLineIndex(Edit(), 3), 13);
  EXPECT_EQ(control_.GetTextBoxLineString(Edit(), 1), L"cdefg");
  EXPECT_EQ(control_.GetTextBoxLineString(Edit(), 2), L"");
  int line = 0;
  control_.sJumpLine(line);
  line = -3;
  control_.sJumpLine(line);
  EXPECT_EQ(control_.SelStart(), 7);
  line = 4;
  control_.sJumpLine(line);
  EXPECT_EQ(control_.SelStart(), 13);
  EXPECT_EQ(control_.SelLength(), 0);
}

// --- Fonts ---

struct FontRow {
  const char* name;
  float fontSize;
  int editPoints;  // rounded, halves to even
};

class FontSizes : public GutterTest, public ::testing::WithParamInterface<FontRow> {};

TEST_P(FontSizes, EditWindowSurfaceAndMarkersChangeTogether) {
  const FontRow& row = GetParam();
  control_.SetText(L"abc\r\ndef");
  ::SetFocus(Edit());
  control_.SetFontSize(row.fontSize);
  Redraw();
  LOGFONTW font{};
  ASSERT_EQ(::GetObjectW(control_.EditFont(), sizeof font, &font), static_cast<int>(sizeof font));
  EXPECT_EQ(font.lfHeight, -::MulDiv(row.editPoints, 96, 72));
  EXPECT_EQ(::SendMessageW(Edit(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(control_.EditFont()));
  // The ruler put the surface font back to the rounded size.
  EXPECT_EQ(control_.FontSize(), static_cast<float>(row.editPoints));
  const int lineHeight = EditLineHeight();
  EXPECT_EQ(SurfaceLineHeight(), lineHeight);
  EXPECT_EQ(control_.RulerMarker(1).height, lineHeight);
  EXPECT_EQ(control_.RulerMarker(0).width, ColumnWidth());
  const auto column1 = static_cast<short>(LOWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, 1, 0)));
  const auto column0 = static_cast<short>(LOWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, 0, 0)));
  EXPECT_EQ(column1 - column0, ColumnWidth());
}

INSTANTIATE_TEST_SUITE_P(GutterTest, FontSizes,
                         ::testing::Values(FontRow{"Twelve", 12.0f, 12}, FontRow{"TenAndAHalf", 10.5f, 10},
                                           FontRow{"ElevenAndAHalf", 11.5f, 12}, FontRow{"Twenty", 20.0f, 20}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GutterTest, TenAndAHalfReadsBackTenAfterTheRedraw) {
  control_.SetFontSize(10.5f);
  EXPECT_EQ(control_.FontSize(), 10.0f);  // SetFontSize redraws at once
  control_.SetFontSize(12.0f);
  EXPECT_EQ(control_.FontSize(), 12.0f);
}

TEST_F(GutterTest, OnlyTheNewestFontsStayAlive) {
  control_.SetText(L"abc");
  std::vector<HGDIOBJ> replaced;
  const DWORD before = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 60; ++i) {
    replaced.push_back(control_.EditFont());
    replaced.push_back(control_.DrawingSurface().Font());
    control_.SetFontSize(10.0f + static_cast<float>(i % 7));
    ASSERT_TRUE(WaitForPostedMessages());
  }
  control_.SetFontSize(9.0f);
  Redraw();
  // Wine answers GetGuiResources with 0; then the replaced fonts are checked one by one.
  const DWORD after = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  if (before != 0) {
    EXPECT_LE(after, before);
  }
  const HGDIOBJ editFont = control_.EditFont();
  const HGDIOBJ surfaceFont = control_.DrawingSurface().Font();
  int deleted = 0;
  for (HGDIOBJ font : replaced) {
    if (font == editFont || font == surfaceFont) continue;
    EXPECT_EQ(::GetObjectType(font), 0u) << font;
    ++deleted;
  }
  EXPECT_GT(deleted, 100);
  EXPECT_EQ(::GetObjectType(editFont), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(::GetObjectType(surfaceFont), static_cast<DWORD>(OBJ_FONT));
}

TEST_F(GutterTest, EveryGdiObjectGoesWithTheWindow) {
  control_.SetText(L"abc");
  control_.SetFontSize(12.0f);
  Redraw();
  const HDC surfaceDc = control_.DrawingSurface().Dc();
  const HGDIOBJ objects[] = {control_.EditFont(), control_.DrawingSurface().Font(),
                             ::GetCurrentObject(surfaceDc, OBJ_BITMAP)};
  for (HGDIOBJ object : objects) ASSERT_NE(::GetObjectType(object), 0u);
  ::DestroyWindow(parent_);
  parent_ = nullptr;
  for (HGDIOBJ object : objects) EXPECT_EQ(::GetObjectType(object), 0u) << object;
  EXPECT_EQ(::GetObjectType(surfaceDc), 0u);
  EXPECT_EQ(control_.EditFont(), nullptr);
}

// --- Painting ---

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

// --- On the main window ---

namespace countora_test {
namespace {

HWND g_popup = nullptr;

// Runs inside the popup menu's own message loop: finds the menu and closes it with Escape.
void CALLBACK ClosePopupMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu = ::FindWindowW(L"#32768", nullptr);
  if (menu == nullptr || !::IsWindowVisible(menu)) return;
  g_popup = menu;
  ::KillTimer(nullptr, timer);
  ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(MainWindowTest, RightClickOnTheGutterShowsTheEditMenu) {
  auto& text = window_.txtW();
  text.SetText(L"\u65E5\u672C\u8A9E\r\n\u30C6\u30AD\u30B9\u30C8\r\n\u4E09\u884C\u76EE");
  ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
  const auto lineLength = ::SendMessageW(Edit(), EM_LINEINDEX, 1, 0);
  const auto y0 = static_cast<short>(HIWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, 0, 0)));
  const auto y1 = static_cast<short>(HIWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, lineLength, 0)));
  g_popup = nullptr;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ClosePopupMenu);
  testing_support::Click(text.Hwnd(), 15, 16 + (y1 - y0) + (y1 - y0) / 2, true);
  EXPECT_TRUE(PumpUntil([] { return g_popup != nullptr && !::IsWindowVisible(g_popup); }, 5000));
  ::KillTimer(nullptr, timer);
  EXPECT_NE(g_popup, nullptr);
  EXPECT_EQ(text.SelText(), L"\u30C6\u30AD\u30B9\u30C8\r\n");
}

}  // namespace
}  // namespace countora_test
