// Not a test: shows the main window with a few lines of Japanese text, counted, and writes
// what the screen shows of it, frame included, to a 24-bit BMP file. For the README's picture:
//   wine explorer /desktop=shot,720x480 main_window_shot.exe shot.bmp
// (the virtual desktop draws the window frame without a window manager).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "win/gdi.h"
#include "window_test_support.h"

namespace {

bool WriteBmp(const wchar_t* path, HDC source, const RECT& area) {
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
    written = std::fclose(out) == 0 && written;
  }
  return written;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: main_window_shot OUT.bmp\n");
    return 2;
  }
  app::MainWindow window;
  app::MainWindow::StartOptions options;
  options.quitOnClose = false;
  if (!window.Create(options)) return 1;
  window.Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(window.Hwnd());
  testing_support::PumpPainted(window.Hwnd());

  // A few lines of Japanese text: kana, kanji, full-width and half-width forms, a long line.
  window.txtW().SetText(
      L"\u543E\u8F29\u306F\u732B\u3067\u3042\u308B\u3002\u540D\u524D\u306F\u307E\u3060\u7121\u3044\u3002\r\n"
      L"\u3069\u3053\u3067\u751F\u308C\u305F\u304B\u3068\u3093\u3068\u898B\u5F53\u304C\u3064\u304B\u306C\u3002\r\n"
      L"\r\n"
      L"\u30AB\u30BF\u30AB\u30CA\u3068\uFF76\uFF80\uFF76\uFF85\u3001ASCII 0123456789\u3002\r\n"
      L"\u5168\u89D2\u3000\u7A7A\u767D\u3068\t\u30BF\u30D6\u3002\r\n"
      L"\u6587\u5B57\u6570\u3001\u30D0\u30A4\u30C8\u6570\u3001\u884C\u6570\u3092\u6570\u3048\u307E\u3059\u3002");
  HWND edit = window.txtW().hText();
  ::SetFocus(edit);
  ::SendMessageW(edit, EM_SETSEL, 40, 40);
  testing_support::PressKey(edit, VK_RIGHT);  // the key-up recounts, as a user's key would
  testing_support::PumpPainted(window.Hwnd());

  RECT frame{};
  ::GetWindowRect(window.Hwnd(), &frame);
  win::WindowDC screen(nullptr);
  return WriteBmp(argv[1], screen.Get(), frame) ? 0 : 1;
}
