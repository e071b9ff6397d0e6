// Typing into a text area that holds 1,000,000 units: the time from a typed character to
// "counted" on the status line, and the part of it spent in the recount itself. Run under Wine
// by scripts/bench.sh; prints medians of 50 keystrokes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_clock.h"
#include "main_window_start.h"
#include "window_test_support.h"

int main() {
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
  const std::wstring counted = L"\u30AB\u30A6\u30F3\u30C8\u5B8C\u4E86";
  std::vector<double> keystroke, count;
  ::SendMessageW(edit, EM_SETSEL, 500000, 500000);
  for (int i = 0; i < 50; ++i) {
    ::SetWindowTextW(status, L"");
    const double start = bench::NowMs();
    ::SendMessageW(edit, WM_KEYDOWN, 'A', 1);
    ::SendMessageW(edit, WM_CHAR, L'a', 1);
    ::SendMessageW(edit, WM_KEYUP, 'A', 0xC0000001);
    const double typed = bench::NowMs();
    if (testing_support::WindowText(status) != counted) {
      std::fprintf(stderr, "keystroke %d was not counted\n", i);
      return 1;
    }
    keystroke.push_back(typed - start);
    // The edit window paints itself first, so the recount below runs alone.
    testing_support::PumpPainted(window.Hwnd());
    const double countStart = bench::NowMs();
    window.sCount();
    count.push_back(bench::NowMs() - countStart);
    testing_support::PumpPainted(window.Hwnd());
  }
  std::printf("text area: %d units\n", window.txtW().TextLength());
  std::vector<double> read, pump;
  for (int i = 0; i < 20; ++i) {
    double t0 = bench::NowMs();
    std::wstring t = window.txtW().Text();
    read.push_back(bench::NowMs() - t0);
    t0 = bench::NowMs();
    app::ProcessPendingMessages();
    pump.push_back(bench::NowMs() - t0);
  }
  std::printf("reading the whole text, median:          %.3f ms\n", bench::Median(read));
  std::printf("processing pending messages, median:     %.3f ms\n", bench::Median(pump));
  std::printf("typed character to counted, median of 50: %.3f ms\n", bench::Median(keystroke));
  std::printf("recount (sCount) alone, median of 50:     %.3f ms (goal < 2 ms)\n", bench::Median(count));
  return 0;
}
