// The edit window's font and the surface font, kept in the same face and size so that the
// line numbers line up with the text lines and the ruler's columns with its characters.
#include <cmath>

#include "textctl/usr_text_w.h"
#include "win/screen_dpi.h"
#include "win/wine.h"

namespace textctl {

float UsrTextW::FontSize() const { return surface_.FontSize(); }

void UsrTextW::SetFontSize(float New_FontSize) {
  surface_.SetFontSize(New_FontSize);
  if (hText_ != nullptr) {
    win::WindowDC dc(hText_);
    // Rounded to the nearest whole point, halves to the even neighbour (10.5 gives 10).
    SetFont(hText_, dc.Get(), static_cast<int>(std::nearbyint(New_FontSize)), surface_.FontName());
  }
  SizeMarkers();
  NotifyChanged(L"FontSize");
  TextBoxScroll();
}

void UsrTextW::SetFont(HWND hwnd, HDC hdc, int nPoint, const std::wstring& lpFontName) {
  ::SetMapMode(hdc, MM_TEXT);
  const int height = -win::DpiScale(nPoint, win::ScreenDpi(hwnd).y, win::kPoints);
  // Under Wine the default quality is looked up again each time the font is selected; asking
  // for the smoothing it chooses anyway spares that on every line the edit window lays out.
  const DWORD quality = win::RunningOnWine() ? ANTIALIASED_QUALITY : DEFAULT_QUALITY;
  win::FontOwner font(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    quality, DEFAULT_PITCH | FF_SCRIPT, lpFontName.c_str()));
  if (!font) return;
  ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
  // The window uses the new font now; only then does the old one go.
  if (hwnd == hText_) editFont_ = std::move(font);
  else (void)font.Release();  // a caller's window: the font is theirs from here on
}

void UsrTextW::OnFinalMessage() {
  // The edit window, a child, is gone by now: nothing uses the fonts or the surface any more.
  surface_.Release();
  editFont_.Reset();
}

}  // namespace textctl
