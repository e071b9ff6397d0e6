// The kept text's cost: the typed character to "counted" in a text area of 1,000,000 units with
// the keep switch off, on, and on with a background write of that text under way at each key;
// then the write of 1 MB and 50 MB of text, split into the part on the window's thread (the
// copy of the text) and the worker's (temporary file, flush, move). Run under Wine by
// scripts/bench.sh; prints medians.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench_clock.h"
#include "fileio/kept_text_file.h"
#include "window_test_support.h"

namespace {

constexpr int kKeys = 101;
constexpr int kRounds = 3;  // the three modes in turn, so a slow spell of the machine hits all

std::wstring MixedText(std::size_t units) {
  const std::wstring line = L"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0 ASCII \uFF76\uFF85\u3000\t"
                            L"\u3072\u3089\u304C\u306A\u30AB\u30BF\u30AB\u30CA text 0123456789";
  std::wstring text;
  text.reserve(units);
  while (text.size() < units) {
    text += line.substr(0, 48);
    text += L"\r\n";
  }
  text.resize(units);
  return text;
}

// Times from a key to "counted", for kKeys keys at the middle of the text. With
// `writeEveryKey`, the pause's write is started before each key, so it runs during the key.
bool KeyToCountedMs(app::MainWindow& window, bool writeEveryKey, std::vector<double>& times) {
  HWND edit = window.txtW().hText();
  HWND status = window.Panel().Status();
  const std::wstring counted = L"\u30AB\u30A6\u30F3\u30C8\u5B8C\u4E86";
  ::SendMessageW(edit, EM_SETSEL, 500000, 500000);
  for (int i = 0; i < kKeys; ++i) {
    if (writeEveryKey) ::SendMessageW(window.Hwnd(), WM_TIMER, app::MainWindow::kKeepTimerId, 0);
    ::SetWindowTextW(status, L"");
    const double start = bench::NowMs();
    ::SendMessageW(edit, WM_KEYDOWN, 'A', 1);
    ::SendMessageW(edit, WM_CHAR, L'a', 1);
    ::SendMessageW(edit, WM_KEYUP, 'A', 0xC0000001);
    times.push_back(bench::NowMs() - start);
    if (testing_support::WindowText(status) != counted) {
      std::fprintf(stderr, "keystroke %d was not counted\n", i);
      return false;
    }
    testing_support::PumpPainted(window.Hwnd());
  }
  return true;
}

}  // namespace

int main() {
  app::MainWindow window;
  app::MainWindow::StartOptions options;
  options.quitOnClose = false;
  if (!window.Create(options)) return 1;
  ::DeleteFileW(window.KeptTextPath().c_str());
  window.Show(SW_SHOWNORMAL);
  testing_support::PumpPainted(window.Hwnd());
  window.txtW().SetText(MixedText(1000000));
  window.sCount();
  testing_support::PumpPainted(window.Hwnd());

  std::vector<double> off, on, writing;
  for (int round = 0; round < kRounds; ++round) {
    window.SetKeepText(false);
    if (!KeyToCountedMs(window, false, off)) return 1;
    window.SetKeepText(true);
    if (!KeyToCountedMs(window, false, on)) return 1;
    if (!KeyToCountedMs(window, true, writing)) return 1;
  }
  const std::uint64_t writes = window.KeptWriter().Finished();
  std::printf("typed character to counted, 1,000,000 units, median of %d keys:\n", kKeys * kRounds);
  std::printf("  keep switch off:                        %.3f ms\n", bench::Median(off));
  std::printf("  keep switch on:                         %.3f ms\n", bench::Median(on));
  std::printf("  on, the text being written meanwhile:   %.3f ms (%llu writes finished)\n", bench::Median(writing),
              static_cast<unsigned long long>(writes));

  for (const std::size_t megabytes : {std::size_t{1}, std::size_t{50}}) {
    window.txtW().SetText(MixedText(megabytes << 19));  // UTF-16: 2 bytes a unit
    std::vector<double> copy, write;
    for (int i = 0; i < 5; ++i) {
      double t = bench::NowMs();
      std::wstring text;
      window.txtW().ReadText(text);
      copy.push_back(bench::NowMs() - t);
      t = bench::NowMs();
      const fileio::SystemError error = fileio::WriteKeptText(window.KeptTextPath(), text, {});
      write.push_back(bench::NowMs() - t);
      if (error) {
        std::fprintf(stderr, "write failed: %lu\n", error.code);
        return 1;
      }
    }
    std::printf("%zu MB of text: copy on the window's thread %.1f ms, write on the worker %.1f ms (medians of 5)\n",
                megabytes, bench::Median(copy), bench::Median(write));
  }
  window.SetKeepText(false);
  ::DeleteFileW(window.KeptTextPath().c_str());
  ::DeleteFileW(window.IniPath().c_str());
  window.txtW().SetText(L"");
  ::DestroyWindow(window.Hwnd());
  return 0;
}
