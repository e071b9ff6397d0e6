// The off-screen surface behind the gutter and the ruler.
#include "textctl/surface.h"

#include <cmath>
#include <utility>
#include <vector>

#include "win/colours.h"
#include "win/screen_dpi.h"

namespace textctl {

Surface::~Surface() { Release(); }

// Safe to call repeatedly: the pen goes back only while a DC and a saved pen exist. The width,
// height and current point size are left as they were, so a later Resize can make the font in the
// same size.
void Surface::Release() {
  // The canvases give the font and the pen back before they are deleted.
  if (picture_.Dc() != nullptr && originalPen_ != nullptr) ::SelectObject(picture_.Dc(), originalPen_);
  // Cleared because it belonged to the old DC; the next TakeColours records the new DC's own pen.
  originalPen_ = nullptr;
  picture_.Reset();
  pen_.Reset();
  compose_.Reset();
  markerBrush_.Reset();
  current_.font.Reset();
  previous_.font.Reset();
  previous_.points = 0.0f;
}

void Surface::Resize(HWND owner, int width, int height) {
  // A control shrunk to nothing still gets a 1 by 1 bitmap.
  width = width > 1 ? width : 1;
  height = height > 1 ? height : 1;
  // The same size keeps the picture, but only while a bitmap exists; after a Release the same size
  // builds a new one.
  if (picture_.Dc() != nullptr && width == width_ && height == height_) return;
  const float points = current_.points;
  Release();
  owner_ = owner;
  current_.points = points;
  win::WindowDC screen(owner);
  // Both canvases or neither: if one fails, the DC is null and the drawing calls do nothing.
  if (!picture_.Create(screen.Get(), width, height) || !compose_.Create(screen.Get(), width, height)) {
    Release();
    return;
  }
  const HDC dc = picture_.Dc();
  width_ = width;
  height_ = height;
  ::SetBkMode(dc, TRANSPARENT);
  // Must come before the Clear below, which fills with the back colour taken here.
  TakeColours();
  ::SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  MakeFont(current_.points);
  Clear();
}

void Surface::TakeColours() {
  const HDC dc = picture_.Dc();
  if (dc == nullptr) return;
  const win::Colours colours = win::ColoursOf(win::Paint::Text);
  back_ = colours.back;
  ::SetTextColor(dc, colours.text);
  markerBrush_.Reset(::CreateSolidBrush(win::MarkerColour()));
  win::PenOwner pen(::CreatePen(PS_SOLID, 1, colours.text));
  const HGDIOBJ before = ::SelectObject(dc, pen.Get());
  // Only the first pen displaced is the DC's own. On a later call the displaced one is pen_, which
  // is about to be replaced and must not be kept for Release.
  if (originalPen_ == nullptr) originalPen_ = before;
  pen_ = std::move(pen);
}

void Surface::ColoursChanged() {
  TakeColours();
  Clear();
}

void Surface::Clear() { Clear(RECT{0, 0, width_, height_}); }

void Surface::Clear(const RECT& area) {
  const HDC dc = picture_.Dc();
  currentX = 0;
  currentY = 0;
  if (dc == nullptr) return;
  ::SetBkColor(dc, back_);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, L"", 0, nullptr);
}

void Surface::Line(int x1, int y1, int x2, int y2) {
  const HDC dc = picture_.Dc();
  if (dc == nullptr) return;
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

void Surface::Lines(const POINT* ends, int count) {
  const HDC dc = picture_.Dc();
  if (dc == nullptr || count <= 0) return;
  // PolyPolyline leaves out each line's last point, as LineTo does.
  constexpr int kBatch = 256;
  // PolyPolyline wants a point count for each line, here always 2, so one table serves all
  // batches. 600 lines go out as 256, 256 and 88.
  static const std::vector<DWORD> twoPoints(kBatch, 2);
  for (int done = 0; done < count; done += kBatch) {
    const int n = count - done < kBatch ? count - done : kBatch;
    ::PolyPolyline(dc, ends + 2 * done, twoPoints.data(), static_cast<DWORD>(n));
  }
}

void Surface::Print(std::wstring_view text) {
  const HDC dc = picture_.Dc();
  if (dc != nullptr) ::TextOutW(dc, currentX, currentY, text.data(), static_cast<int>(text.size()));
  // The position moves on even when there is no bitmap to draw on.
  currentX = 0;
  currentY += current_.lineHeight;
}

void Surface::SetFontSize(float points) {
  if (current_.font && current_.points == points) return;
  // Going 10, 9, 10 makes two fonts, and the last step only swaps them. The measured sizes travel
  // with the font, so nothing is measured again.
  if (previous_.font && previous_.points == points) {
    std::swap(current_, previous_);
    SelectCurrent();
    return;
  }
  MakeFont(points);
}

void Surface::MakeFont(float points) {
  const HDC dc = picture_.Dc();
  if (dc == nullptr) {
    current_.points = points;  // made when the surface gets its bitmap
    return;
  }
  const int dpi = win::ScreenDpi(owner_).y;
  // A negative height asks for the character height without internal leading: 10 points at 96 dpi
  // gives 13.33, so -13.
  const int height = -static_cast<int>(std::nearbyint(points * static_cast<float>(dpi) / 72.0f));
  SizedFont made;
  made.points = points;
  made.font.Reset(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                FIXED_PITCH | FF_MODERN, fontName_.c_str()));
  // On failure the old font stays selected and FontSize still reports the old size.
  if (!made.font) return;
  // The DC takes the new font first; then the older of the two kept fonts is deleted.
  picture_.SelectFont(made.font.Get());
  previous_ = std::move(current_);
  current_ = std::move(made);
  ::GetTextExtentPoint32W(dc, L"a", 1, &current_.charSize);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  current_.lineHeight = tm.tmHeight;
}

void Surface::SelectCurrent() {
  if (current_.font) picture_.SelectFont(current_.font.Get());
}

SIZE Surface::TextExtent(std::wstring_view text) const {
  const HDC dc = picture_.Dc();
  SIZE size{0, 0};
  if (dc != nullptr) ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

void Surface::Compose(HDC target, const RECT& area, const Marker* markers, int markerCount) const {
  const HDC dc = picture_.Dc();
  const HDC composeDc = compose_.Dc();
  if (dc == nullptr || composeDc == nullptr) return;
  RECT part{};
  const RECT all{0, 0, width_, height_};
  // Nothing is copied when the area is empty or lies wholly outside the surface.
  if (!::IntersectRect(&part, &area, &all)) return;
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;
  ::BitBlt(composeDc, part.left, part.top, width, height, dc, part.left, part.top, SRCCOPY);
  {
    win::SelectGuard brush(composeDc, markerBrush_.Get());
    for (int i = 0; i < markerCount; ++i) {
      const Marker& m = markers[i];
      if (!m.visible) continue;
      const RECT box{m.left, m.top, m.left + m.width, m.top + m.height};
      RECT shown{};
      // Markers are clipped to the part just copied, since the rest of the scratch bitmap holds
      // older content.
      if (!::IntersectRect(&shown, &box, &part)) continue;
      ::PatBlt(composeDc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top,
               PATINVERT);
    }
  }
  ::BitBlt(target, part.left, part.top, width, height, composeDc, part.left, part.top, SRCCOPY);
}

}  // namespace textctl
