// What the text control does to speed up Wine's edit window taking in a long text, measured on
// plain edit windows of the text control's style (0x503100C4) and font: WM_SETTEXT of the same
// 10 MB of Japanese prose with a font of default or of antialiased quality. (A DC of the edit
// window's own was tried too and given up: Wine keeps its visible region of the window's first
// size, so a grown window was never fully painted.) Run under Wine by scripts/bench.sh; prints
// the median of three loads per variant, all in one run, and the ratio to the plain edit window.
//   edit_intake_bench [megabytes, default 10]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_clock.h"

namespace {

const wchar_t kFace[] = L"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // "ＭＳ ゴシック", the control's face

std::wstring Prose(int megabytes) {
  const std::wstring lines[] = {
      L"\u6625\u306E\u671D\u3001\u99C5\u307E\u3067\u306E\u9053\u3092\u6B69\u3044\u3066\u3044\u308B\u3068\u3001"
      L"\u5DDD\u6CBF\u3044\u306E\u685C\u304C\u3082\u3046\u534A\u5206\u307B\u3069\u6563\u3063\u3066\u3044\u308B\u3002",
      L"\u663C\u4F11\u307F\u3001\u7A93\u969B\u306E\u5E2D\u3067\u5F01\u5F53\u3092\u5E83\u3052\u306A\u304C\u3089"
      L"\u3001\u5831\u544A\u66F8\uFF08\u7B2C3\u7248\u3001A4\u3067 12\u30DA\u30FC\u30B8\uFF09\u3092\u8AAD\u3093\u3060\u3002",
  };
  std::wstring text;
  const std::size_t units = static_cast<std::size_t>(megabytes) * 1000 * 1000 / 2;
  for (std::size_t i = 0; text.size() < units; ++i) text += lines[i % 2] + L"\r\n";
  return text;
}

struct Variant {
  const char* name;
  DWORD quality;
};

double LoadOnce(HWND parent, const Variant& v, const std::wstring& text, int& lineCount) {
  HWND edit = ::CreateWindowExW(0x1E, L"Edit", nullptr, 0x503100C4, 40, 16, 800, 500, parent, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
  HDC dc = ::GetDC(edit);
  HFONT font = ::CreateFontW(-::MulDiv(10, ::GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                             FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, v.quality,
                             DEFAULT_PITCH | FF_SCRIPT, kFace);
  ::SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  ::ReleaseDC(edit, dc);
  ::SendMessageW(edit, EM_LIMITTEXT, 0, 0);
  const double start = bench::NowMs();
  ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  const double ms = bench::NowMs() - start;
  lineCount = static_cast<int>(::SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
  ::DestroyWindow(edit);
  ::DeleteObject(font);
  return ms;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int megabytes = argc > 1 ? static_cast<int>(std::wcstol(argv[1], nullptr, 10)) : 10;
  WNDCLASSW wc{};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"CountoraIntakeBench";
  ::RegisterClassW(&wc);
  HWND parent = ::CreateWindowExW(0, wc.lpszClassName, L"intake bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                  900, 600, nullptr, nullptr, wc.hInstance, nullptr);
  const std::wstring text = Prose(megabytes);
  const Variant variants[] = {
      {"default quality", DEFAULT_QUALITY},
      {"antialiased", ANTIALIASED_QUALITY},
  };
  std::printf("WM_SETTEXT of %d MB (%zu units)\n", megabytes, text.size());
  std::vector<double> medians;
  // Rounds through all variants in turn, so that a busy moment of the machine hits them alike.
  std::vector<std::vector<double>> times(std::size(variants));
  int lines = 0;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < std::size(variants); ++i) times[i].push_back(LoadOnce(parent, variants[i], text, lines));
  }
  const double plain = bench::Median(times[0]);
  for (std::size_t i = 0; i < std::size(variants); ++i) {
    const double ms = bench::Median(times[i]);
    std::printf("  %-30s %8.0f ms  %5.2fx\n", variants[i].name, ms, ms > 0 ? plain / ms : 0.0);
  }
  std::printf("  (%d lines)\n", lines);
  ::DestroyWindow(parent);
  return 0;
}
