// The details window on a text area of 1,000,000 units with two characters code page 932
// cannot hold: the time from a typed character to the details window showing the new figures
// (median of 30; bench/window/count_window_bench.cpp gives the same without it), a caret move
// to its place on the page written there (no text measured), Shift+Right growing a selection of
// half the text to the selection column's new figures (and the same selection set by EM_SETSEL,
// the column's own share), and the recount's time after the
// window was closed beside that of a window that never opened it, which must be the same: a
// closed details window does no work. Run under Wine by scripts/bench.sh.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "details/details_window.h"
#include "app/main_window.h"
#include "bench_clock.h"
#include "main_window_start.h"
#include "window_test_support.h"

namespace {

double TimeRecount(app::MainWindow& window) {
  testing_support::PumpPainted(window.Hwnd());
  const double start = bench::NowMs();
  window.sCount();
  return bench::NowMs() - start;
}

double MedianRecount(app::MainWindow& window, int times) {
  std::vector<double> ms;
  for (int i = 0; i < times; ++i) ms.push_back(TimeRecount(window));
  return bench::Median(ms);
}

// Holds Shift down in this thread's keyboard state, as the edit window reads it for a key.
void SetShift(bool down) {
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_SHIFT] = down ? 0x80 : 0;
  ::SetKeyboardState(keys);
}

bool Start(app::MainWindow& window, const std::wstring& text) {
  if (!testing_support::CreateMainWindow(window)) return false;
  window.Show(SW_SHOWNORMAL);
  window.txtW().SetText(text);
  window.sCount();
  testing_support::PumpPainted(window.Hwnd());
  return true;
}

}  // namespace

int main() {

  // Mixed Japanese text in lines of 50, a wave dash U+301C and a minus sign U+2212 now and then.
  const std::wstring line = L"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0 ASCII \uFF76\uFF85\u3000\t"
                            L"\u3072\u3089\u304C\u306A\u30AB\u30BF\u30AB\u30CA\u3001\u3002 text 012345";
  std::wstring text;
  for (int n = 0; text.size() < 1000000; ++n) {
    text += line.substr(0, std::min<std::size_t>(48, 1000000 - text.size()));
    if (n % 97 == 0) text += L'\u301C';
    if (n % 89 == 0) text += L'\u2212';
    if (text.size() + 2 <= 1000000) text += L"\r\n";
  }
  text.resize(1000000);
  // One main window whose details window is opened and closed again, and one whose is never
  // opened: their recounts are timed in turn, so that a busy machine slows both alike.
  app::MainWindow window;
  app::MainWindow neverOpened;
  if (!Start(window, text) || !Start(neverOpened, text)) return 1;

  window.ShowDetails();
  details::DetailsWindow& details = *window.Details();
  testing_support::PumpPainted(details.Hwnd());
  HWND edit = window.txtW().hText();
  HWND characters = details.Box(details::DetailRow::Characters, false);
  std::vector<double> written, typed;
  ::SendMessageW(edit, EM_SETSEL, 500000, 500000);
  for (int i = 0; i < 30; ++i) {
    testing_support::PumpPainted(window.Hwnd());
    const std::wstring before = testing_support::WindowText(characters);
    const double start = bench::NowMs();
    ::SendMessageW(edit, WM_KEYDOWN, 'A', 1);
    ::SendMessageW(edit, WM_CHAR, L'a', 1);
    ::SendMessageW(edit, WM_KEYUP, 'A', 0xC0000001);
    // The figures are written before the key's messages return; shown once the pending paints
    // of both windows have run.
    written.push_back(bench::NowMs() - start);
    testing_support::PumpPainted(details.Hwnd());
    typed.push_back(bench::NowMs() - start);
    if (testing_support::WindowText(characters) == before) {
      std::fprintf(stderr, "keystroke %d did not reach the details window\n", i);
      return 1;
    }
  }
  // A caret move changes no text: only the caret's place is measured (from the whole pass's
  // index), never the text.
  HWND caretLine = details.CaretLine();
  std::vector<double> moved;
  for (int i = 0; i < 30; ++i) {
    testing_support::PumpPainted(window.Hwnd());
    const std::wstring before = testing_support::WindowText(caretLine);
    const double start = bench::NowMs();
    ::SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 1);
    ::SendMessageW(edit, WM_KEYUP, VK_RIGHT, 0xC0000001);
    moved.push_back(bench::NowMs() - start);
    if (testing_support::WindowText(caretLine) == before) {
      std::fprintf(stderr, "caret move %d did not reach the details window\n", i);
      return 1;
    }
  }
  // Shift+Right grows a selection of half the text by one unit: its figures are measured again.
  HWND selectedUnits = details.Box(details::DetailRow::Utf16Bytes, true);
  std::vector<double> grown;
  ::SendMessageW(edit, EM_SETSEL, 250000, 750000);
  SetShift(true);
  for (int i = 0; i < 30; ++i) {
    testing_support::PumpPainted(window.Hwnd());
    const std::wstring before = testing_support::WindowText(selectedUnits);
    const double start = bench::NowMs();
    ::SendMessageW(edit, WM_KEYDOWN, VK_RIGHT, 1);
    ::SendMessageW(edit, WM_KEYUP, VK_RIGHT, 0xC0000001);
    grown.push_back(bench::NowMs() - start);
    if (testing_support::WindowText(selectedUnits) == before) {
      std::fprintf(stderr, "selection %d did not reach the details window\n", i);
      return 1;
    }
  }
  SetShift(false);
  // The same selection set by a program, one unit longer every other time: the edit window does
  // little, so what is left is the selection column's measuring.
  std::vector<double> set;
  for (int i = 0; i < 30; ++i) {
    testing_support::PumpPainted(window.Hwnd());
    const std::wstring before = testing_support::WindowText(selectedUnits);
    const double start = bench::NowMs();
    ::SendMessageW(edit, EM_SETSEL, 250000, 750000 + (i % 2));
    set.push_back(bench::NowMs() - start);
    if (testing_support::WindowText(selectedUnits) == before) {
      std::fprintf(stderr, "selection %d set did not reach the details window\n", i);
      return 1;
    }
  }
  ::SendMessageW(edit, EM_SETSEL, 500000, 500000);
  const double openRecount = MedianRecount(window, 30);
  details.Close();
  std::vector<double> closedMs, neverMs;
  for (int i = 0; i < 40; ++i) {
    closedMs.push_back(TimeRecount(window));
    neverMs.push_back(TimeRecount(neverOpened));
  }
  const double afterClosed = bench::Median(closedMs);
  const double never = bench::Median(neverMs);

  std::printf("text area: %d units, %zu characters not in code page 932 listed\n",
              window.txtW().TextLength(), static_cast<std::size_t>(::SendMessageW(details.List(), LVM_GETITEMCOUNT, 0, 0)));
  std::printf("typed character to new figures written in the details window, median of 30: %.3f ms\n",
              bench::Median(written));
  std::printf("typed character to new figures shown (pending paints done), median of 30:  %.3f ms\n",
              bench::Median(typed));
  std::printf("caret moved (Right) to its place written in the details window, median of 30: %.3f ms\n",
              bench::Median(moved));
  std::printf("selection of half the text grown (Shift+Right) to its figures written, median of 30: %.3f ms\n",
              bench::Median(grown));
  std::printf("selection of half the text set (EM_SETSEL) to its figures written, median of 30: %.3f ms\n",
              bench::Median(set));
  std::printf("recount with the details window open, median of 30:               %.3f ms\n", openRecount);
  std::printf("recount, details window never opened, median of 40:               %.3f ms\n", never);
  std::printf("recount, details window opened and closed, median of 40:          %.3f ms (%.2fx, goal 1.00x)\n",
              afterClosed, afterClosed / never);
  return 0;
}
