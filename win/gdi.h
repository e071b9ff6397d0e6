// Owners of GDI objects and device contexts. Other code never calls DeleteObject, ReleaseDC,
// EndPaint or DeleteDC itself.
#pragma once

#include <windows.h>

#include "win/owner.h"

namespace win {

template <typename T>
void DeleteGdiObject(T object) {
  ::DeleteObject(object);
}

// Deletes its GDI object (font, brush, pen, bitmap) when it goes or is reset.
template <typename T>
using GdiObject = Owner<T, &DeleteGdiObject<T>>;

using FontOwner = GdiObject<HFONT>;
using BrushOwner = GdiObject<HBRUSH>;
using PenOwner = GdiObject<HPEN>;
using BitmapOwner = GdiObject<HBITMAP>;

// Selects an object into a DC and selects the previous one back at the end of the scope, so
// the object can be deleted afterwards.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
  ~SelectGuard() {
    if (previous_ != nullptr && previous_ != HGDI_ERROR) ::SelectObject(dc_, previous_);
  }
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// GetDC / ReleaseDC.
class WindowDC {
 public:
  explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
  ~WindowDC() {
    if (dc_ != nullptr) ::ReleaseDC(hwnd_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  [[nodiscard]] HDC Get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// BeginPaint / EndPaint.
class PaintDC {
 public:
  explicit PaintDC(HWND hwnd) : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &ps_)) {}
  ~PaintDC() { ::EndPaint(hwnd_, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  [[nodiscard]] HDC Get() const { return dc_; }
  [[nodiscard]] const PAINTSTRUCT& Paint() const { return ps_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// CreateCompatibleDC / DeleteDC.
class MemoryDC {
 public:
  explicit MemoryDC(HDC compatibleWith) : dc_(::CreateCompatibleDC(compatibleWith)) {}
  ~MemoryDC() {
    if (dc_ != nullptr) ::DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  [[nodiscard]] HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

// A memory DC with a bitmap of its own, for pictures drawn off screen. A font selected through
// it goes back to the DC's original before the DC goes, so its owner may delete it afterwards.
class MemoryCanvas {
 public:
  MemoryCanvas() = default;
  ~MemoryCanvas() { Reset(); }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  // A new DC and bitmap of that size (contents undefined); false when either cannot be made.
  bool Create(HDC compatibleWith, int width, int height) {
    Reset();
    dc_ = ::CreateCompatibleDC(compatibleWith);
    bitmap_.Reset(::CreateCompatibleBitmap(compatibleWith, width, height));
    if (dc_ == nullptr || !bitmap_) {
      Reset();
      return false;
    }
    originalBitmap_ = ::SelectObject(dc_, bitmap_.Get());
    return true;
  }
  void Reset() {
    if (dc_ != nullptr) {
      if (originalBitmap_ != nullptr) ::SelectObject(dc_, originalBitmap_);
      if (originalFont_ != nullptr) ::SelectObject(dc_, originalFont_);
      ::DeleteDC(dc_);
    }
    dc_ = nullptr;
    originalBitmap_ = nullptr;
    originalFont_ = nullptr;
    bitmap_.Reset();
  }
  [[nodiscard]] HDC Dc() const { return dc_; }
  // Borrows `font` until another is selected or the canvas goes.
  void SelectFont(HFONT font) {
    if (dc_ == nullptr) return;
    const HGDIOBJ before = ::SelectObject(dc_, font);
    if (originalFont_ == nullptr) originalFont_ = before;
  }

 private:
  HDC dc_ = nullptr;
  BitmapOwner bitmap_;
  HGDIOBJ originalBitmap_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;
};

}  // namespace win
