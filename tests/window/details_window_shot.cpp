// Not a test: shows the main window with a few lines of Japanese text holding a wave dash and
// a minus sign, part of it selected, and the details window beside it with its format
// drop-down open, and writes what the screen shows of both to a 24-bit BMP file. For the
// README's picture:
//   wine explorer /desktop=shot,970x660 details_window_shot.exe shot.bmp
// (the virtual desktop draws the window frames without a window manager).
#include <windows.h>

#include <cstdio>

#include "details/details_window.h"
#include "app/main_window.h"
#include "main_window_start.h"
#include "screen_bmp.h"
#include "window_test_support.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: details_window_shot OUT.bmp\n");
    return 2;
  }
  app::MainWindow window;
  if (!testing_support::CreateMainWindow(window)) return 1;
  ::MoveWindow(window.Hwnd(), 0, 0, 470, 330, TRUE);
  window.Show(SW_SHOWNORMAL);
  testing_support::PumpPainted(window.Hwnd());

  // Two characters Shift_JIS cannot hold: the wave dash U+301C (typed on another system in
  // place of U+FF5E) and the minus sign U+2212.
  window.txtW().SetText(
      L"\u543E\u8F29\u306F\u732B\u3067\u3042\u308B\u3002\u540D\u524D\u306F\u307E\u3060\u7121\u3044\u3002\r\n"
      L"\u53D7\u4ED8\u306F9\u6642\u301C17\u6642\u3001\u6C17\u6E29\u306F\u22123\u2103\u3067\u3059\u3002\r\n"
      L"\r\n"
      L"\u30AB\u30BF\u30AB\u30CA\u3068\uFF76\uFF80\uFF76\uFF85\u3001ASCII 0123456789\u3002\r\n"
      L"\u6587\u5B57\u6570\u3001\u30D0\u30A4\u30C8\u6570\u3001\u884C\u6570\u3092\u6570\u3048\u307E\u3059\u3002");
  window.sCount();
  window.ShowDetails();
  details::DetailsWindow& details = *window.Details();
  ::MoveWindow(details.Hwnd(), 480, 0, 480, 640, TRUE);
  details.SetFormat(core::ManuscriptFormat{42, 34});
  // The second line selected, as a user would with a click on its line number.
  HWND edit = window.txtW().hText();
  ::SetForegroundWindow(window.Hwnd());
  ::SetFocus(edit);
  const auto second = static_cast<DWORD>(::SendMessageW(edit, EM_LINEINDEX, 1, 0));
  const auto third = static_cast<DWORD>(::SendMessageW(edit, EM_LINEINDEX, 2, 0));
  ::SendMessageW(edit, EM_SETSEL, second, third);
  testing_support::PumpPainted(window.Hwnd());
  // The format drop-down open, as a user choosing a format sees it.
  ::SendMessageW(details.FormatBox(), CB_SHOWDROPDOWN, TRUE, 0);
  testing_support::PumpPainted(window.Hwnd());
  testing_support::PumpPainted(details.Hwnd());

  RECT both{};
  RECT mainFrame{};
  RECT detailsFrame{};
  ::GetWindowRect(window.Hwnd(), &mainFrame);
  ::GetWindowRect(details.Hwnd(), &detailsFrame);
  ::UnionRect(&both, &mainFrame, &detailsFrame);
  return testing_support::WriteScreenBmp(argv[1], both) ? 0 : 1;
}
