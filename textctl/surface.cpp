// The off-screen surface behind the gutter and the ruler.
#include "textctl/surface.h"

#include <cmath>
#include <utility>
#include <vector>

namespace textctl {

Surface::~Surface() { Release(); }

void Surface::Release() {
  // The originals go back into the DCs before the owners delete what was selected.
  if (dc_ != nullptr) {
    if (originalBitmap_ != nullptr) ::SelectObject(dc_, originalBitmap_);
    if (originalFont_ != nullptr) ::SelectObject(dc_, originalFont_);
    ::DeleteDC(dc_);
  }
  if (composeDc_ != nullptr) {
    if (originalComposeBitmap_ != nullptr) ::SelectObject(composeDc_, originalComposeBitmap_);
    ::DeleteDC(composeDc_);
  }
  dc_ = nullptr;
  composeDc_ = nullptr;
  originalBitmap_ = nullptr;
  originalComposeBitmap_ = nullptr;
  originalFont_ = nullptr;
  bitmap_.Reset();
  composeBitmap_.Reset();
  markerBrush_.Reset();
  current_.font.Reset();
  previous_.font.Reset();
  previous_.points = 0.0f;
}

void Surface::Resize(HWND owner, int width, int height) {
  width = width > 1 ? width : 1;
  height = height > 1 ? height : 1;
  if (dc_ != nullptr && width == width_ && height == height_) return;
  const float points = current_.points;
  Release();
  current_.points = points;
  win::WindowDC screen(owner);
  dc_ = ::CreateCompatibleDC(screen.Get());
  composeDc_ = ::CreateCompatibleDC(screen.Get());
  if (dc_ == nullptr || composeDc_ == nullptr) {
    Release();
    return;
  }
  bitmap_.Reset(::CreateCompatibleBitmap(screen.Get(), width, height));
  composeBitmap_.Reset(::CreateCompatibleBitmap(screen.Get(), width, height));
  originalBitmap_ = ::SelectObject(dc_, bitmap_.Get());
  originalComposeBitmap_ = ::SelectObject(composeDc_, composeBitmap_.Get());
  markerBrush_.Reset(::CreateSolidBrush(kMarkerColor));
  width_ = width;
  height_ = height;
  ::SetBkMode(dc_, TRANSPARENT);
  ::SetTextColor(dc_, RGB(0, 0, 0));
  ::SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  MakeFont(current_.points);
  Clear();
}

void Surface::Clear() { Clear(RECT{0, 0, width_, height_}); }

void Surface::Clear(const RECT& area) {
  currentX = 0;
  currentY = 0;
  if (dc_ == nullptr) return;
  ::SetBkColor(dc_, kBackColor);
  ::ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &area, L"", 0, nullptr);
}

void Surface::Line(int x1, int y1, int x2, int y2) {
  if (dc_ == nullptr) return;
  ::MoveToEx(dc_, x1, y1, nullptr);
  ::LineTo(dc_, x2, y2);
}

void Surface::Lines(const POINT* ends, int count) {
  if (dc_ == nullptr || count <= 0) return;
  // PolyPolyline leaves out each line's last point, as LineTo does.
  constexpr int kBatch = 256;
  static const std::vector<DWORD> twoPoints(kBatch, 2);
  for (int done = 0; done < count; done += kBatch) {
    const int n = count - done < kBatch ? count - done : kBatch;
    ::PolyPolyline(dc_, ends + 2 * done, twoPoints.data(), static_cast<DWORD>(n));
  }
}

void Surface::Print(std::wstring_view text) {
  if (dc_ != nullptr) ::TextOutW(dc_, currentX, currentY, text.data(), static_cast<int>(text.size()));
  currentX = 0;
  currentY += current_.lineHeight;
}

void Surface::SetFontSize(float points) {
  if (current_.font && current_.points == points) return;
  if (previous_.font && previous_.points == points) {
    std::swap(current_, previous_);
    SelectCurrent();
    return;
  }
  MakeFont(points);
}

void Surface::MakeFont(float points) {
  if (dc_ == nullptr) {
    current_.points = points;  // made when the surface gets its bitmap
    return;
  }
  const int dpi = ::GetDeviceCaps(dc_, LOGPIXELSY);
  const int height = -static_cast<int>(std::nearbyint(points * static_cast<float>(dpi) / 72.0f));
  SizedFont made;
  made.points = points;
  made.font.Reset(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                FIXED_PITCH | FF_MODERN, fontName_.c_str()));
  if (!made.font) return;
  // The DC takes the new font first; then the older of the two kept fonts is deleted.
  const HGDIOBJ before = ::SelectObject(dc_, made.font.Get());
  if (originalFont_ == nullptr) originalFont_ = before;
  previous_ = std::move(current_);
  current_ = std::move(made);
  ::GetTextExtentPoint32W(dc_, L"a", 1, &current_.charSize);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc_, &tm);
  current_.lineHeight = tm.tmHeight;
}

void Surface::SelectCurrent() {
  if (dc_ != nullptr && current_.font) ::SelectObject(dc_, current_.font.Get());
}

SIZE Surface::TextExtent(std::wstring_view text) const {
  SIZE size{0, 0};
  if (dc_ != nullptr) ::GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

void Surface::Compose(HDC target, const RECT& area, const Marker* markers, int markerCount) const {
  if (dc_ == nullptr || composeDc_ == nullptr) return;
  RECT part{};
  const RECT all{0, 0, width_, height_};
  if (!::IntersectRect(&part, &area, &all)) return;
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;
  ::BitBlt(composeDc_, part.left, part.top, width, height, dc_, part.left, part.top, SRCCOPY);
  {
    win::SelectGuard brush(composeDc_, markerBrush_.Get());
    for (int i = 0; i < markerCount; ++i) {
      const Marker& m = markers[i];
      if (!m.visible) continue;
      const RECT box{m.left, m.top, m.left + m.width, m.top + m.height};
      RECT shown{};
      if (!::IntersectRect(&shown, &box, &part)) continue;
      ::PatBlt(composeDc_, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
               PATINVERT);
    }
  }
  ::BitBlt(target, part.left, part.top, width, height, composeDc_, part.left, part.top, SRCCOPY);
}

}  // namespace textctl
