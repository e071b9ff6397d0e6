// Waits until Countora's main window is visible (used by the run script before a screenshot).
// Usage: wait-window.exe [timeout-ms]. Exit 0 when it showed, 1 on time-out.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  const DWORD timeout = argc > 1 ? static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) : 30000;
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < timeout) {
    HWND window = ::FindWindowW(L"Countora.MainWindow", nullptr);
    if (window != nullptr && ::IsWindowVisible(window)) {
      ::Sleep(1500);  // let it paint
      return 0;
    }
    ::Sleep(100);
  }
  return 1;
}
