// Not a test: shows the main window with a few lines of Japanese text, counted, and writes
// what the screen shows of it, frame included, to a 24-bit BMP file. For the README's picture:
//   wine explorer /desktop=shot,720x480 main_window_shot.exe shot.bmp
// (the virtual desktop draws the window frame without a window manager).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "main_window_start.h"
#include "screen_bmp.h"
#include "window_test_support.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: main_window_shot OUT.bmp\n");
    return 2;
  }
  app::MainWindow window;
  if (!testing_support::CreateMainWindow(window)) return 1;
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
  return testing_support::WriteScreenBmp(argv[1], frame) ? 0 : 1;
}
