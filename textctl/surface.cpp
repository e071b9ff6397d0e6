// The off-screen surface behind the gutter and the ruler.
#include "textctl/surface.h"

#include <cmath>

namespace textctl {

Surface::~Surface() { ReleaseDc(); }

void Surface::ReleaseDc() {
  if (dc_ == nullptr) return;
  // Select the originals back before the bitmap and font owners delete theirs.
  if (originalBitmap_ != nullptr) ::SelectObject(dc_, originalBitmap_);
  if (originalFont_ != nullptr) ::SelectObject(dc_, originalFont_);
  ::DeleteDC(dc_);
  dc_ = nullptr;
  originalBitmap_ = nullptr;
  originalFont_ = nullptr;
  bitmap_.Reset();
}

void Surface::Resize(HWND owner, int width, int height) {
  width = width > 1 ? width : 1;
  height = height > 1 ? height : 1;
  if (dc_ != nullptr && width == width_ && height == height_) return;
  ReleaseDc();
  win::WindowDC screen(owner);
  dc_ = ::CreateCompatibleDC(screen.Get());
  if (dc_ == nullptr) return;
  bitmap_.Reset(::CreateCompatibleBitmap(screen.Get(), width, height));
  originalBitmap_ = ::SelectObject(dc_, bitmap_.Get());
  width_ = width;
  height_ = height;
  ::SetBkMode(dc_, TRANSPARENT);
  ::SetTextColor(dc_, RGB(0, 0, 0));
  ::SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  SelectFont();
  Clear();
}

void Surface::Clear() {
  if (dc_ == nullptr) return;
  const RECT all{0, 0, width_, height_};
  ::SetBkColor(dc_, kBackColor);
  ::ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &all, L"", 0, nullptr);
  currentX = 0;
  currentY = 0;
}

void Surface::Line(int x1, int y1, int x2, int y2) {
  if (dc_ == nullptr) return;
  ::MoveToEx(dc_, x1, y1, nullptr);
  ::LineTo(dc_, x2, y2);
}

void Surface::Print(std::wstring_view text) {
  if (dc_ == nullptr) return;
  ::TextOutW(dc_, currentX, currentY, text.data(), static_cast<int>(text.size()));
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc_, &tm);
  currentX = 0;
  currentY += tm.tmHeight;
}

void Surface::SetFontSize(float points) {
  fontSize_ = points;
  SelectFont();
}

void Surface::SelectFont() {
  if (dc_ == nullptr) return;
  const int dpi = ::GetDeviceCaps(dc_, LOGPIXELSY);
  const int height = -static_cast<int>(std::nearbyint(fontSize_ * static_cast<float>(dpi) / 72.0f));
  win::FontOwner font(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                    SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                    DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, fontName_.c_str()));
  if (!font) return;
  // The DC takes the new font before the old one is deleted.
  const HGDIOBJ previous = ::SelectObject(dc_, font.Get());
  if (originalFont_ == nullptr) originalFont_ = previous;
  font_ = std::move(font);
}

SIZE Surface::TextExtent(std::wstring_view text) const {
  SIZE size{0, 0};
  if (dc_ != nullptr) ::GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

}  // namespace textctl
