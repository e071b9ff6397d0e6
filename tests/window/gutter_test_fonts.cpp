// The font size: the edit window, the surface and the markers change together, and only the
// newest fonts stay alive.
#include <vector>

#include "gutter_test_support.h"

namespace gutter_testing {
namespace {

// One requested size and the whole point size it must settle at. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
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
  // Points become pixels at 96 dpi, negative for character height: 10.5 rounds to 10 points, and
  // 10 * 96 / 72 gives -13.
  EXPECT_EQ(font.lfHeight, -::MulDiv(row.editPoints, 96, 72));
  EXPECT_EQ(::SendMessageW(Edit(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(control_.EditFont()));
  // The ruler put the surface font back to the rounded size.
  EXPECT_EQ(control_.FontSize(), static_cast<float>(row.editPoints));
  const int lineHeight = EditLineHeight();
  EXPECT_EQ(SurfaceLineHeight(), lineHeight);
  EXPECT_EQ(control_.RulerMarker(1).height, lineHeight);
  EXPECT_EQ(control_.RulerMarker(0).width, ColumnWidth());
  // The cast to short keeps a negative coordinate negative; subtracting column 0 cancels the left
  // margin.
  const auto column1 = static_cast<short>(LOWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, 1, 0)));
  const auto column0 = static_cast<short>(LOWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, 0, 0)));
  EXPECT_EQ(column1 - column0, ColumnWidth());
}

// The two halves pin the rounding: 10.5 goes down to 10 and 11.5 up to 12, so rounding halves up
// would fail the first.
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

// Records both font handles before each of 60 size changes, 120 in all, then expects the replaced
// ones to be dead.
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
  // 9 is outside the loop's sizes of 10 to 16, so the last pair is replaced too.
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
    // GDI can hand out a freed handle value again, so a recorded value may now name a live font.
    if (font == editFont || font == surfaceFont) continue;
    EXPECT_EQ(::GetObjectType(font), 0u) << font;
    ++deleted;
  }
  // Keeps the loop from passing by skipping: at most 19 of the 120 entries may be skipped.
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
  // Each object must be alive first, or the zeros after the window is destroyed would prove
  // nothing.
  for (HGDIOBJ object : objects) ASSERT_NE(::GetObjectType(object), 0u);
  ::DestroyWindow(parent_);
  parent_ = nullptr;
  for (HGDIOBJ object : objects) EXPECT_EQ(::GetObjectType(object), 0u) << object;
  EXPECT_EQ(::GetObjectType(surfaceDc), 0u);
  EXPECT_EQ(control_.EditFont(), nullptr);
}

}  // namespace
}  // namespace gutter_testing
