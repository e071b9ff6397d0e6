// Under Wine the text control's edit window has a DC of its own with its font kept selected,
// which speeds up taking in a long text; the font is still given back and deleted when it is
// replaced, and the text and its lines are the edit window's as always.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "text_control_fixture.h"
#include "win/gdi.h"
#include "win/wine.h"

namespace testing_support {
namespace {

class EditDcTest : public TextControlFixture {};

TEST_F(EditDcTest, OwnDcKeepsTheNewestFontAndLetsTheOldOneGo) {
  if (!win::RunningOnWine()) GTEST_SKIP() << "the edit window keeps the system's DCs on Windows";
  HDC first = ::GetDC(Edit());
  HDC second = ::GetDC(Edit());
  ::ReleaseDC(Edit(), second);
  ::ReleaseDC(Edit(), first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(::GetCurrentObject(first, OBJ_FONT), control_.EditFont());
  // The system's edit class is as it was, so later edit windows get no DC of their own.
  EXPECT_EQ(::GetClassLongPtrW(Edit(), GCL_STYLE) & CS_OWNDC, 0u);

  const HFONT old = control_.EditFont();
  control_.SetFontSize(14.0f);
  EXPECT_NE(control_.EditFont(), old);
  HDC dc = ::GetDC(Edit());
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), control_.EditFont());
  ::ReleaseDC(Edit(), dc);
  EXPECT_EQ(::GetObjectType(old), 0u) << "the replaced font is deleted";

  // A long text goes in whole, with its lines, its caret and its undo as the edit window has them.
  std::wstring text;
  for (int i = 0; i < 2000; ++i) text += L"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0 text " + std::to_wstring(i) + L"\r\n";
  control_.SetText(text);
  EXPECT_EQ(control_.Text(), text);
  EXPECT_EQ(control_.LineCount(), 2001);
  EXPECT_EQ(::SendMessageW(Edit(), EM_CANUNDO, 0, 0), 0);
}

// The edit window's font asks for antialiased quality under Wine, which spares a look-up on every
// selection; the text must look exactly as with the default quality.
TEST_F(EditDcTest, AntialiasedFontDrawsTheSamePixelsAsTheDefault) {
  if (!win::RunningOnWine()) GTEST_SKIP() << "the default quality is kept on Windows";
  const std::wstring text = L"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0 ASCII \uFF76\uFF85 0123";
  auto draw = [&](DWORD quality, std::vector<std::uint32_t>& pixels) {
    constexpr int kW = 300, kH = 24;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kW;
    info.bmiHeader.biHeight = -kH;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    win::MemoryDC dc(nullptr);
    win::BitmapOwner bitmap(::CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(bitmap);
    win::SelectGuard selectBitmap(dc.Get(), bitmap.Get());
    win::FontOwner font(::CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                                      DEFAULT_PITCH | FF_SCRIPT,
                                      control_.DrawingSurface().FontName().c_str()));
    win::SelectGuard selectFont(dc.Get(), font.Get());
    const RECT all{0, 0, kW, kH};
    ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::TextOutW(dc.Get(), 2, 2, text.c_str(), static_cast<int>(text.size()));
    ::GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    pixels.assign(p, p + kW * kH);
  };
  std::vector<std::uint32_t> plain, smoothed;
  draw(DEFAULT_QUALITY, plain);
  draw(ANTIALIASED_QUALITY, smoothed);
  ASSERT_FALSE(plain.empty());
  EXPECT_NE(std::count(plain.begin(), plain.end(), 0x00FFFFFFu), static_cast<long>(plain.size())) << "text drawn";
  EXPECT_TRUE(plain == smoothed);
}

}  // namespace
}  // namespace testing_support
