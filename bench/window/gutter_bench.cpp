// The gutter and ruler redraw on a text control that shows 300 lines of a 10,000-line text:
// one full TextBoxScroll alone, and the redraws while a key is held down at 30 repeats a
// second. Run under Wine; prints medians. The goal is no more than 2 ms per redraw.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "textctl/usr_text_w.h"
#include "bench_clock.h"
#include "window_test_support.h"

namespace {

class BenchHost : public textctl::TextHost {
 public:
  void RequestCount() override {}  // the recount is measured elsewhere
  void ReadTextFile(const std::wstring& /*path*/) override {}
};

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

constexpr int kVisibleLines = 300;
constexpr int kTextLines = 10000;
constexpr double kRepeatMs = 1000.0 / 30.0;
constexpr int kHeldKeys = 120;  // four seconds of auto-repeat

}  // namespace

int main() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ParentProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"CountoraGutterBench";
  ::RegisterClassW(&wc);
  const int width = 800;
  HWND parent = ::CreateWindowExW(0, wc.lpszClassName, L"gutter bench", WS_POPUP | WS_VISIBLE, 0, 0, width,
                                  600, nullptr, nullptr, wc.hInstance, nullptr);
  BenchHost host;
  textctl::UsrTextW control(host);
  textctl::PropertyBag bag;
  bag.Write(L"MultiLine", true);
  bag.Write(L"Mode", std::int32_t{2});
  bag.Write(L"ScrollBars", std::int32_t{3});
  if (!control.Create(parent, 0, 0, width, 600, bag)) return 1;

  std::wstring text;
  for (int i = 1; i <= kTextLines; ++i) {
    text += L"\u65E5\u672C\u8A9E\u306E\u884C " + std::to_wstring(i) + L" ASCII text and more text";
    if (i < kTextLines) text += L"\r\n";
  }
  control.SetText(text);

  // Tall enough for 300 lines in the edit window, below the ruler band and above its scroll bar.
  HWND edit = control.hText();
  TEXTMETRICW tm{};
  ::GetTextMetricsW(control.DrawingSurface().Dc(), &tm);
  RECT client{};
  ::GetClientRect(edit, &client);
  const int height = 600 - client.bottom + kVisibleLines * tm.tmHeight;
  ::MoveWindow(parent, 0, 0, width, height, TRUE);
  control.Move(0, 0, width, height);
  ::SetFocus(edit);
  const auto middle = ::SendMessageW(edit, EM_LINEINDEX, kTextLines / 2, 0);
  ::SendMessageW(edit, EM_SETSEL, middle + 3, middle + 3);
  ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  testing_support::PumpPainted(parent);
  ::GetClientRect(edit, &client);
  std::printf("text: %d lines; edit window shows %d lines of %d px; control %d x %d px\n",
              control.LineCount(), static_cast<int>(client.bottom / tm.tmHeight), static_cast<int>(tm.tmHeight), width, height);

  // One full redraw, alone.
  std::vector<double> alone;
  for (int i = 0; i < 500; ++i) {
    const double t0 = bench::NowMs();
    control.TextBoxScroll();
    alone.push_back(bench::NowMs() - t0);
  }
  std::printf("TextBoxScroll alone, median of 500:                %.3f ms\n", bench::Median(alone));

  // A held-down key: a key-down with the repeat flag and its character every 33 ms. The edit
  // window's messages are dispatched here, so the ones that redraw the gutter can be counted
  // and timed with all they do; after each character the redraw is timed on its own too.
  int redraws = 0;
  std::vector<double> keystroke, paint, gutterPaint, redraw;
  const UINT scan = ::MapVirtualKeyW('A', MAPVK_VK_TO_VSC);
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (static_cast<LPARAM>(1) << 30);
  auto pump = [&] {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      const bool toEdit = msg.hwnd == edit;
      const double t0 = bench::NowMs();
      ::DispatchMessageW(&msg);
      const double spent = bench::NowMs() - t0;
      if (toEdit && (msg.message == WM_CHAR || msg.message == WM_KEYUP || msg.message == WM_PAINT)) ++redraws;
      if (toEdit && msg.message == WM_CHAR) {
        keystroke.push_back(spent);
        const double r0 = bench::NowMs();
        control.TextBoxScroll();
        redraw.push_back(bench::NowMs() - r0);
      }
      if (toEdit && msg.message == WM_PAINT) paint.push_back(spent);
      if (msg.hwnd == control.Hwnd() && msg.message == WM_PAINT) gutterPaint.push_back(spent);
    }
  };
  const double start = bench::NowMs();
  double next = start;
  int sent = 0;
  while (sent < kHeldKeys) {
    if (bench::NowMs() >= next) {
      ::PostMessageW(edit, WM_KEYDOWN, 'A', down);
      ::PostMessageW(edit, WM_CHAR, L'a', down);
      ++sent;
      next += kRepeatMs;
    }
    pump();
    const double wait = next - bench::NowMs();
    if (wait > 0) ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait), QS_ALLINPUT);
  }
  const double stop = bench::NowMs();
  while (bench::NowMs() - stop < 100) {
    pump();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  const double seconds = (stop - start) / 1000.0;
  std::printf("held key: %d characters in %.2f s, %d redraws (%.1f a second)\n", sent, seconds, redraws,
              redraws / seconds);
  std::printf("  redraw (TextBoxScroll) after a character, median: %.3f ms (goal <= 2 ms)\n", bench::Median(redraw));
  std::printf("  character handled, edit window and redraw, median: %.3f ms\n", bench::Median(keystroke));
  std::printf("  edit window paint with its redraw, median of %zu:  %.3f ms\n", paint.size(), bench::Median(paint));
  std::printf("  gutter and ruler on screen (WM_PAINT), median of %zu: %.3f ms\n", gutterPaint.size(),
              bench::Median(gutterPaint));
  std::printf("text now %d units\n", control.TextLength());
  ::DestroyWindow(parent);
  return 0;
}
