// The 設問 window on a text area of 1,000,000 units holding 1,000 answers: the time from a
// typed character to the window's list drawn again, beside the time the same key takes to
// reach the details window's figures in another main window with the same text (goal: 1.5x
// at most), the rows drawn again per key (goal: the one that changed), and the recount after
// the window was closed beside that of a window that never opened it (goal: the same).
// Run under Wine by scripts/bench.sh.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_clock.h"
#include "details/details_window.h"
#include "main_window_start.h"
#include "sections/sections_window.h"
#include "window_test_support.h"

namespace {

bool Start(app::MainWindow& window, const std::wstring& text) {
  if (!testing_support::CreateMainWindow(window)) return false;
  window.Show(SW_SHOWNORMAL);
  window.txtW().SetText(text);
  window.sCount();
  testing_support::PumpPainted(window.Hwnd());
  return true;
}

double TimeRecount(app::MainWindow& window) {
  testing_support::PumpPainted(window.Hwnd());
  const double start = bench::NowMs();
  window.sCount();
  return bench::NowMs() - start;
}

// Types one character into the text area, as the keyboard does, and returns the milliseconds
// until `reached` holds once the key's messages have returned.
template <typename Reached>
double TimeKey(HWND edit, Reached reached) {
  const double start = bench::NowMs();
  ::SendMessageW(edit, WM_KEYDOWN, 'A', 1);
  ::SendMessageW(edit, WM_CHAR, L'a', 1);
  ::SendMessageW(edit, WM_KEYUP, 'A', 0xC0000001);
  testing_support::PumpUntil(reached);
  return bench::NowMs() - start;
}

}  // namespace

int main() {
  // 1,000 answers of 1,000 units: a heading with its limit, then lines of Japanese prose.
  const std::wstring line = L"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0 ASCII \uFF76\uFF85\u3000\t"
                            L"\u3072\u3089\u304C\u306A\u30AB\u30BF\u30AB\u30CA\u3001\u3002 text 012345";
  std::wstring text;
  for (int answer = 1; answer <= 1000; ++answer) {
    const std::size_t end = static_cast<std::size_t>(answer) * 1000;
    text += L"Q" + std::to_wstring(answer) + L"\uFF08400\u5B57\u4EE5\u5185\uFF09\r\n";
    while (text.size() + 50 <= end) text += line.substr(0, 48) + L"\r\n";
    text.append(end - text.size(), L'\u3042');
  }
  app::MainWindow withSections;
  app::MainWindow withDetails;
  app::MainWindow neverOpened;
  if (!Start(withSections, text) || !Start(withDetails, text) || !Start(neverOpened, text)) return 1;

  withSections.ShowSections();
  sections::SectionsWindow& sectionsWindow = *withSections.Sections();
  withDetails.ShowDetails();
  details::DetailsWindow& details = *withDetails.Details();
  HWND sectionsEdit = withSections.txtW().hText();
  HWND detailsEdit = withDetails.txtW().hText();
  HWND characters = details.Box(details::DetailRow::Characters, false);
  // In the middle of answer 500.
  ::SendMessageW(sectionsEdit, EM_SETSEL, 499500, 499500);
  ::SendMessageW(detailsEdit, EM_SETSEL, 499500, 499500);
  std::vector<double> listed, figured, rows;
  for (int i = 0; i < 30; ++i) {
    testing_support::PumpPainted(sectionsWindow.Hwnd());
    const int redrawn = sectionsWindow.RowsRedrawn();
    listed.push_back(TimeKey(sectionsEdit, [&] { return sectionsWindow.RowsRedrawn() != redrawn; }));
    testing_support::PumpPainted(sectionsWindow.Hwnd());
    rows.push_back(sectionsWindow.RowsRedrawn() - redrawn);

    testing_support::PumpPainted(details.Hwnd());
    const std::wstring before = testing_support::WindowText(characters);
    figured.push_back(TimeKey(detailsEdit, [&] { return testing_support::WindowText(characters) != before; }));
  }
  sectionsWindow.Close();
  std::vector<double> closedMs, neverMs;
  for (int i = 0; i < 40; ++i) {
    closedMs.push_back(TimeRecount(withSections));
    neverMs.push_back(TimeRecount(neverOpened));
  }
  const double list = bench::Median(listed);
  const double figures = bench::Median(figured);
  const double closed = bench::Median(closedMs);
  const double never = bench::Median(neverMs);
  std::printf("text area: %d units, %d answers\n", withSections.txtW().TextLength(),
              static_cast<int>(::SendMessageW(sectionsWindow.List(), LVM_GETITEMCOUNT, 0, 0)));
  std::printf("typed character to the details window's figures, median of 30: %.3f ms\n", figures);
  std::printf("typed character to the sections list drawn again, median of 30: %.3f ms (%.2fx, goal 1.50x at most)\n",
              list, list / figures);
  std::printf("rows drawn again per typed character, median of 30:              %.0f (goal 1)\n", bench::Median(rows));
  std::printf("recount, sections window never opened, median of 40:             %.3f ms\n", never);
  std::printf("recount, sections window opened and closed, median of 40:        %.3f ms (%.2fx, goal 1.00x)\n",
              closed, closed / never);
  return 0;
}
