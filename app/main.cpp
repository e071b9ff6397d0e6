// Program entry: the single-instance hand-over, then the main window and its message loop.
#include <windows.h>

#include "app/main_window.h"
#include "app/single_instance.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int showCommand) {
  // Before anything else: a second instance reads no settings and opens no file.
  const app::InstanceFlag instance;
  if (instance.AnotherIsRunning()) {
    app::HandOverToRunningInstance();
    return 0;
  }

  app::MainWindow window;
  app::MainWindow::StartOptions options;
  options.commandLine = commandLine != nullptr ? commandLine : L"";
  // The window shows during start-up, before the file of the command line is opened.
  options.show = true;
  options.showCommand = showCommand;
  if (!window.Create(options)) return 0;

  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (window.Hwnd() != nullptr && ::TranslateAcceleratorW(window.Hwnd(), window.Accelerators(), &msg)) {
      continue;
    }
    if (window.IsDetailsMessage(&msg) || window.IsSectionsMessage(&msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
