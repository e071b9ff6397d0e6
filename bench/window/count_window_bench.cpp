// Typing into a text area that holds 1,000,000 units, the details window closed: for each
// typed character, the time from its key to the character painted in the text area and to the
// counts painted in the result boxes ("counted" on the status line), the keys posted as a
// keyboard posts them and run through a message loop like the program's; and the recount
// (sCount) alone. Run under Wine by scripts/bench.sh; prints medians of 50 keystrokes.
//   count_window_bench [--profile]   (--profile: where the time of the tenth keystroke goes)
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_clock.h"
#include "main_window_start.h"
#include "win/subclass.h"
#include "window_test_support.h"

namespace {

// When each watched window last finished a paint, in bench milliseconds.
std::map<HWND, double> g_paintedAt;
// With --profile: the time spent in each message a window handled, by class and message.
bool g_profile = false;
std::map<std::string, double> g_spent;

// The hooks on the watched windows, through the program's one subclassing helper; they end
// with their windows or with the bench.
std::vector<std::unique_ptr<win::Subclass>> g_watches;

// After the window's own procedure: a paint is timed when it has finished.
LRESULT Watch(const win::Subclass& hook, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const double start = g_profile ? bench::NowMs() : 0;
  const LRESULT result = hook.CallPrevious(hwnd, message, wParam, lParam);
  if (message == WM_PAINT) g_paintedAt[hwnd] = bench::NowMs();
  if (g_profile) {
    char name[32] = {};
    ::GetClassNameA(hwnd, name, 32);
    char key[64];
    std::snprintf(key, sizeof key, "%s %d 0x%04X", name, ::GetDlgCtrlID(hwnd), message);
    g_spent[key] += bench::NowMs() - start;
  }
  return result;
}

void WatchWindow(HWND hwnd) {
  auto hook = std::make_unique<win::Subclass>();
  const win::Subclass* self = hook.get();
  if (!hook->Attach(hwnd, [self](HWND h, UINT m, WPARAM w, LPARAM l) { return Watch(*self, h, m, w, l); })) return;
  g_watches.push_back(std::move(hook));
}

// Runs messages until `done` holds, without TranslateMessage: the posted keys come with their
// character already. False after ten seconds.
template <typename Done>
bool RunUntil(Done done) {
  const double start = bench::NowMs();
  while (!done()) {
    if (bench::NowMs() - start > 10000) return false;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    if (done()) break;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  g_profile = argc > 1 && std::strcmp(argv[1], "--profile") == 0;
  app::MainWindow window;
  if (!testing_support::CreateMainWindow(window)) return 1;
  window.Show(SW_SHOWNORMAL);
  testing_support::PumpPainted(window.Hwnd());

  // 1,000,000 units of mixed Japanese text in lines of 50.
  const std::wstring line = L"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0 ASCII \uFF76\uFF85\u3000\t"
                            L"\u3072\u3089\u304C\u306A\u30AB\u30BF\u30AB\u30CA text 0123456789";
  std::wstring text;
  while (text.size() < 1000000) {
    text += line.substr(0, std::min<std::size_t>(48, 1000000 - text.size()));
    if (text.size() + 2 <= 1000000) text += L"\r\n";
  }
  text.resize(1000000);
  window.txtW().SetText(text);
  window.sCount();
  testing_support::PumpPainted(window.Hwnd());

  HWND edit = window.txtW().hText();
  HWND status = window.Panel().Status();
  std::vector<HWND> boxes;
  for (int slot : app::kUsedSlots) boxes.push_back(window.Panel().Box(slot));
  WatchWindow(edit);
  for (HWND box : boxes) WatchWindow(box);
  const std::wstring counted = L"\u30AB\u30A6\u30F3\u30C8\u5B8C\u4E86";
  ::SetFocus(edit);
  ::SendMessageW(edit, EM_SETSEL, 500000, 500000);
  testing_support::PumpPainted(window.Hwnd());

  std::vector<double> character, counts, recount;
  const int keys = g_profile ? 10 : 50;
  for (int i = 0; i < keys; ++i) {
    const int length = window.txtW().TextLength();
    ::SetWindowTextW(status, L"");
    g_paintedAt.clear();
    g_spent.clear();
    const double start = bench::NowMs();
    // As the message loop gets them from a keyboard: TranslateMessage has made the character.
    ::PostMessageW(edit, WM_KEYDOWN, 'A', 0x001E0001);
    ::PostMessageW(edit, WM_CHAR, L'a', 0x001E0001);
    ::PostMessageW(edit, WM_KEYUP, 'A', 0xC01E0001);
    const auto boxesPainted = [&] {
      for (HWND box : boxes) {
        if (::GetUpdateRect(box, nullptr, FALSE)) return false;
      }
      return true;
    };
    const bool done = RunUntil([&] {
      return window.txtW().TextLength() == length + 1 && !::GetUpdateRect(edit, nullptr, FALSE) &&
             testing_support::WindowText(status) == counted && boxesPainted();
    });
    if (!done) {
      std::fprintf(stderr, "keystroke %d was not painted and counted\n", i);
      return 1;
    }
    // The character's own paint, and the last box's (the boxes whose count changed repaint).
    double lastBox = 0;
    for (HWND box : boxes) {
      if (g_paintedAt.count(box)) lastBox = std::max(lastBox, g_paintedAt[box]);
    }
    character.push_back(g_paintedAt.count(edit) ? g_paintedAt[edit] - start : -1);
    counts.push_back(lastBox > 0 ? lastBox - start : -1);
    if (g_profile && i + 1 == keys) {
      std::printf("one keystroke: character painted %.2f ms, counts painted %.2f ms\n", character.back(),
                  counts.back());
      for (const auto& [key, ms] : g_spent) std::printf("  %-40s %8.2f ms\n", key.c_str(), ms);
    }
    testing_support::PumpPainted(window.Hwnd());
    const double countStart = bench::NowMs();
    window.sCount();
    recount.push_back(bench::NowMs() - countStart);
    testing_support::PumpPainted(window.Hwnd());
  }
  std::printf("text area: %d units, details window closed\n", window.txtW().TextLength());
  std::printf("key to character painted, median of %d:  %.2f ms\n", keys, bench::Median(character));
  std::printf("key to counts painted, median of %d:     %.2f ms (goal < 20 ms)\n", keys, bench::Median(counts));
  std::printf("recount (sCount) alone, median of %d:    %.2f ms\n", keys, bench::Median(recount));
  return 0;
}
