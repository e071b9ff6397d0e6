// Start-up of countora.exe from process start to the main window's first paint, with no
// settings file and with one that holds every key, median of 10 runs each. Run under Wine
// (scripts/bench.sh); the goal is that the full file costs no noticeable time. The full file
// is timed twice: with the values a first start writes on closing (reading alone), and with
// other values (a larger window, a larger font, a check box that counts at start-up, limits).
//   startup_bench.exe [path of countora.exe]   (default: countora.exe beside the bench folder)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"

namespace {

constexpr int kRuns = 10;
constexpr DWORD kDeadlineMs = 30000;
constexpr char kDefaultSettings[] =
    "[Countora]\r\nWinState=0\r\nX=0\r\nY=0\r\nH=4035\r\nW=6675\r\nFontSize=9\r\nCrLf=0\r\nLSp=1\r\n"
    "USp=1\r\nTab=1\r\nAlertM=\r\nAlertB=\r\nAlertL=\r\nTop=0\r\nClip=0\r\n";
constexpr char kFullSettings[] =
    "[Countora]\r\nWinState=0\r\nX=1500\r\nY=1500\r\nH=6000\r\nW=9000\r\nFontSize=12\r\n"
    "CrLf=1\r\nLSp=1\r\nUSp=0\r\nTab=1\r\nAlertM=400\r\nAlertB=800\r\nAlertL=20\r\nTop=-1\r\nClip=-1\r\n";

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

bool WriteFile(const std::wstring& path, const char* bytes) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const DWORD size = static_cast<DWORD>(std::char_traits<char>::length(bytes));
  const BOOL ok = ::WriteFile(file, bytes, size, &written, nullptr);
  ::CloseHandle(file);
  return ok && written == size;
}

struct Found {
  DWORD processId;
  HWND window;
};
BOOL CALLBACK FindMainWindow(HWND hwnd, LPARAM data) {
  auto& found = *reinterpret_cast<Found*>(data);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  wchar_t name[64] = {};
  ::GetClassNameW(hwnd, name, 64);
  if (owner == found.processId && std::wstring(name) == L"Countora.MainWindow") {
    found.window = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Milliseconds from CreateProcess to the main window shown with nothing left to paint; the
// program is then closed as a user closes it. Negative when it did not show.
double TimeOneStart(const std::wstring& program) {
  std::wstring commandLine = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const double start = bench::NowMs();
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        FolderOf(program).c_str(), &startup, &process)) {
    return -1;
  }
  ::CloseHandle(process.hThread);
  Found found{process.dwProcessId, nullptr};
  double painted = -1;
  while (bench::NowMs() - start < kDeadlineMs) {
    if (found.window == nullptr) ::EnumWindows(&FindMainWindow, reinterpret_cast<LPARAM>(&found));
    if (found.window != nullptr && ::IsWindowVisible(found.window) &&
        !::GetUpdateRect(found.window, nullptr, FALSE)) {
      painted = bench::NowMs() - start;
      break;
    }
    ::Sleep(1);
  }
  if (found.window != nullptr) ::PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (::WaitForSingleObject(process.hProcess, kDeadlineMs) != WAIT_OBJECT_0) ::TerminateProcess(process.hProcess, 1);
  ::CloseHandle(process.hProcess);
  return painted;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  wchar_t self[MAX_PATH * 4] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  const std::wstring program = argc > 1 ? std::wstring(argv[1]) : FolderOf(FolderOf(self)) + L"\\countora.exe";

  // A copy of the program in a folder of its own, so its setting.ini is this benchmark's.
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"countora-startup-bench-" + std::to_wstring(::GetCurrentProcessId());
  ::CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring copy = folder + L"\\countora.exe";
  const std::wstring settings = folder + L"\\setting.ini";
  if (!::CopyFileW(program.c_str(), copy.c_str(), FALSE)) {
    std::fprintf(stderr, "cannot copy %ls\n", program.c_str());
    return 1;
  }

  // One start first, so that both series find the program's pages and fonts cached alike.
  (void)TimeOneStart(copy);
  std::vector<double> without, defaults, full;
  for (int i = 0; i < kRuns; ++i) {
    // Taking the series in turn keeps a slow phase of the machine from landing on one only.
    ::DeleteFileW(settings.c_str());
    without.push_back(TimeOneStart(copy));
    WriteFile(settings, kDefaultSettings);
    defaults.push_back(TimeOneStart(copy));
    WriteFile(settings, kFullSettings);
    full.push_back(TimeOneStart(copy));
  }
  ::DeleteFileW(settings.c_str());
  ::DeleteFileW(copy.c_str());
  ::RemoveDirectoryW(folder.c_str());

  for (const auto* series : {&without, &defaults, &full}) {
    for (double ms : *series) {
      if (ms < 0) {
        std::fprintf(stderr, "the main window did not show within %lu ms\n", kDeadlineMs);
        return 1;
      }
    }
  }
  const double none = bench::Median(without);
  const double same = bench::Median(defaults);
  const double other = bench::Median(full);
  std::printf("start-up to first paint, median of %d runs:\n", kRuns);
  std::printf("  no settings file                      %7.1f ms\n", none);
  std::printf("  every key, the first start's values   %7.1f ms  (ratio %.2f)\n", same, same / none);
  std::printf("  every key, other values               %7.1f ms  (ratio %.2f)\n", other, other / none);
  return 0;
}
