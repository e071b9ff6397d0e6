// Under Wine the text control's edit window asks for antialiased fonts, which spares Wine a
// look-up of the default quality on every line it lays out; the text must look the same.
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

class EditFontTest : public TextControlFixture {};

// The edit window's font asks for antialiased quality under Wine, which spares a look-up on every
// selection; the text must look exactly as with the default quality.
TEST_F(EditFontTest, AntialiasedFontDrawsTheSamePixelsAsTheDefault) {
  if (!win::RunningOnWine()) GTEST_SKIP() << "the default quality is kept on Windows";
  const std::wstring text = L"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0 ASCII \uFF76\uFF85 0123";
  auto draw = [&](DWORD quality, std::vector<std::uint32_t>& pixels) {
    constexpr int kW = 300, kH = 24;
    std::uint32_t* bits = nullptr;
    win::MemoryDC dc(nullptr);
    win::BitmapOwner bitmap(MakeScreenBitmap(dc.Get(), kW, kH, bits));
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
    pixels.assign(bits, bits + kW * kH);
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
