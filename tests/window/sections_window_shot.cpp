// Not a test: shows the main window with a three-answer entry sheet and the 設問 window beside
// it, the caret in the second answer, and writes what the screen shows of both to a 24-bit
// BMP file. For the README's picture:
//   wine explorer /desktop=shot,1000x380 sections_window_shot.exe shot.bmp
// (the virtual desktop draws the window frames without a window manager).
#include <windows.h>

#include <cstdio>

#include "app/main_window.h"
#include "main_window_start.h"
#include "screen_bmp.h"
#include "sections/sections_window.h"
#include "window_test_support.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sections_window_shot OUT.bmp\n");
    return 2;
  }
  app::MainWindow window;
  if (!testing_support::CreateMainWindow(window)) return 1;
  ::MoveWindow(window.Hwnd(), 0, 0, 520, 370, TRUE);
  window.Show(SW_SHOWNORMAL);
  testing_support::PumpPainted(window.Hwnd());

  // Over its limit, short of it, and one that reaches its least.
  window.txtW().SetText(
      L"Q1. \u5B66\u751F\u6642\u4EE3\u306B\u529B\u3092\u5165\u308C\u305F\u3053\u3068\uFF0880\u5B57\u4EE5\u5185\uFF09\r\n"
      L"\u79C1\u306F\u5927\u5B66\u306E\u30C6\u30CB\u30B9\u30B5\u30FC\u30AF\u30EB\u3067\u526F\u90E8\u9577\u3092\u52D9\u3081\u3001\u7DF4\u7FD2\u3078\u306E\u53C2\u52A0\u7387\u3092\u4E0A\u3052\u308B\u3053\u3068\u306B\u529B\u3092\u5165\u308C\u307E\u3057\u305F\u3002\r\n"
      L"\u7DF4\u7FD2\u306E\u66DC\u65E5\u3092\u90E8\u54E1\u306E\u4E88\u5B9A\u306B\u5408\u308F\u305B\u3066\u7D44\u307F\u76F4\u3057\u3001\u53C2\u52A0\u7387\u306F\u56DB\u5272\u304B\u3089\u516B\u5272\u306B\u4E0A\u304C\u308A\u307E\u3057\u305F\u3002\r\n"
      L"\r\n"
      L"Q2. \u81EA\u5DF1PR\uFF0850\u5B57\u4EE5\u5185\uFF09\r\n"
      L"\u79C1\u306E\u5F37\u307F\u306F\u3001\u76F8\u624B\u306E\u8A71\u3092\u6700\u5F8C\u307E\u3067\u805E\u304F\u3053\u3068\u3067\u3059\u3002\r\n"
      L"\r\n"
      L"Q3. \u5F53\u793E\u3092\u5FD7\u671B\u3059\u308B\u7406\u7531\u3092\u6559\u3048\u3066\u304F\u3060\u3055\u3044\uFF0860\u5B57\u4EE5\u4E0A\uFF09\r\n"
      L"\u5730\u57DF\u306E\u66AE\u3089\u3057\u3092\u652F\u3048\u308B\u4ED5\u4E8B\u306B\u5C31\u304D\u305F\u3044\u3068\u8003\u3048\u3001\u8CB4\u793E\u3092\u5FD7\u671B\u3057\u307E\u3057\u305F\u3002\u5E97\u8217\u3067\u306E\u8CA9\u58F2\u3092\u901A\u3057\u3066\u3001\r\n"
      L"\u304A\u5BA2\u69D8\u306E\u58F0\u3092\u5546\u54C1\u3065\u304F\u308A\u306B\u751F\u304B\u3057\u305F\u3044\u3068\u8003\u3048\u3066\u3044\u307E\u3059\u3002");
  window.sCount();
  // The caret in the second answer's body, where a user writing it would have it.
  HWND edit = window.txtW().hText();
  ::SetForegroundWindow(window.Hwnd());
  ::SetFocus(edit);
  const auto fifth = static_cast<DWORD>(::SendMessageW(edit, EM_LINEINDEX, 5, 0));
  ::SendMessageW(edit, EM_SETSEL, fifth + 4, fifth + 4);
  window.ShowSections();
  sections::SectionsWindow& sections = *window.Sections();
  ::MoveWindow(sections.Hwnd(), 530, 0, 460, 200, TRUE);
  ::SetForegroundWindow(window.Hwnd());
  ::SetFocus(edit);
  ::SendMessageW(edit, WM_KEYUP, VK_RIGHT, 0xC0000001);  // the caret's notice, as after a key
  testing_support::PumpPainted(window.Hwnd());
  testing_support::PumpPainted(sections.Hwnd());

  RECT both{};
  RECT mainFrame{};
  RECT sectionsFrame{};
  ::GetWindowRect(window.Hwnd(), &mainFrame);
  ::GetWindowRect(sections.Hwnd(), &sectionsFrame);
  ::UnionRect(&both, &mainFrame, &sectionsFrame);
  return testing_support::WriteScreenBmp(argv[1], both) ? 0 : 1;
}
