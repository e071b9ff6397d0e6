// A screen rectangle to a BMP file, through a DIB section.
#include "screen_bmp.h"

#include <cstdio>

#include "win/gdi.h"

namespace testing_support {

// Copies a rectangle of the screen into a 24-bit DIB section, then writes the file header, the
// info header and the pixels to the path in that order; false means the bitmap, the open, a write
// or the close failed.
bool WriteScreenBmp(const wchar_t* path, const RECT& area) {
  win::WindowDC screen(nullptr);
  HDC source = screen.Get();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file keeps its rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  win::MemoryDC memory(source);
  win::BitmapOwner bitmap(::CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return false;
  win::SelectGuard select(memory.Get(), bitmap.Get());
  ::BitBlt(memory.Get(), 0, 0, width, height, source, area.left, area.top, SRCCOPY);
  ::GdiFlush();
  // Rows are padded to a multiple of four bytes in both the DIB section and the file, so the
  // pixels go out in one write: width 5 gives 15 bytes, padded to 16.
  const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + imageBytes;
  info.bmiHeader.biSizeImage = imageBytes;
  bool written = false;
  if (FILE* out = _wfopen(path, L"wb")) {
    written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
              std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
              std::fwrite(bits, imageBytes, 1, out) == 1;
    // Closing comes first in the expression so that it also happens after a failed write, and a
    // failed final flush counts as failure.
    written = std::fclose(out) == 0 && written;
  }
  return written;
}

}  // namespace testing_support
