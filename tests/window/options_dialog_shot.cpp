// Not a test: the options dialog open over the main window, with limits set and one of them
// passed, written as the screen shows both, frames included, to a 24-bit BMP file. For the
// README's picture:
//   wine explorer /desktop=shot,720x480 options_dialog_shot.exe shot.bmp
// (the virtual desktop draws the window frames without a window manager).
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "app/main_window.h"
#include "app/menu_ids.h"
#include "main_window_start.h"
#include "screen_bmp.h"
#include "window_test_support.h"

namespace {

const wchar_t kCaption[] = L"Countora \u30AA\u30D7\u30B7\u30E7\u30F3";  // "Countora オプション"
const wchar_t* g_out = nullptr;
HWND g_main = nullptr;
bool g_written = false;
DWORD g_shownAt = 0;

// Runs inside the dialog's modal loop: once the dialog has shown and painted, takes the
// picture and closes the dialog.
void CALLBACK TakePicture(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = ::FindWindowW(L"#32770", kCaption);
  if (dialog == nullptr || !::IsWindowVisible(dialog)) return;
  if (g_shownAt == 0) g_shownAt = ::GetTickCount();
  // Painting is done when neither window has anything left to paint; the pause lets the
  // display server show it.
  if (::GetUpdateRect(dialog, nullptr, FALSE) || ::GetTickCount() - g_shownAt < 500) return;
  ::KillTimer(nullptr, timer);
  RECT a{}, b{};
  ::GetWindowRect(g_main, &a);
  ::GetWindowRect(dialog, &b);
  const RECT both{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)};
  g_written = testing_support::WriteScreenBmp(g_out, both);
  ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: options_dialog_shot OUT.bmp\n");
    return 2;
  }
  g_out = argv[1];
  app::MainWindow window;
  if (!testing_support::CreateMainWindow(window)) return 1;
  g_main = window.Hwnd();
  // Where the virtual desktop leaves room for the dialog round it.
  ::MoveWindow(window.Hwnd(), 60, 40, 600, 380, TRUE);
  window.Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(window.Hwnd());
  testing_support::PumpPainted(window.Hwnd());

  window.SetLimit(0, L"40");
  window.SetLimit(2, L"100");
  window.txtW().SetText(
      L"\u543E\u8F29\u306F\u732B\u3067\u3042\u308B\u3002\u540D\u524D\u306F\u307E\u3060\u7121\u3044\u3002\r\n"
      L"\u3069\u3053\u3067\u751F\u308C\u305F\u304B\u3068\u3093\u3068\u898B\u5F53\u304C\u3064\u304B\u306C\u3002\r\n"
      L"\u4F55\u3067\u3082\u8584\u6697\u3044\u3058\u3081\u3058\u3081\u3057\u305F\u6240\u3067\u30CB\u30E3\u30FC"
      L"\u30CB\u30E3\u30FC\u6CE3\u3044\u3066\u3044\u305F\u4E8B\u3060\u3051\u306F\u8A18\u61B6\u3057\u3066\u3044"
      L"\u308B\u3002");
  HWND edit = window.txtW().hText();
  ::SetFocus(edit);
  testing_support::PressKey(edit, VK_RIGHT);  // the key-up recounts, as a user's key would
  testing_support::PumpPainted(window.Hwnd());

  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &TakePicture);
  // The menu command; the dialog's modal loop runs until the picture is taken.
  ::SendMessageW(window.Hwnd(), WM_COMMAND, app::kOptionItemBase + app::kOptionSettings, 0);
  ::KillTimer(nullptr, timer);
  return g_written ? 0 : 1;
}
