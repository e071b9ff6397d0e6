// The single-instance hand-over.
#include "app/single_instance.h"

#include "app/main_window.h"
#include "app/ui_texts.h"
#include "win/thread_input.h"

namespace app {
namespace {
// Local\: one flag per user session.
constexpr wchar_t kInstanceMutex[] = L"Local\\Countora.Instance";
}  // namespace

InstanceFlag::InstanceFlag() : mutex_(::CreateMutexW(nullptr, FALSE, kInstanceMutex)) {
  anotherIsRunning_ = ::GetLastError() == ERROR_ALREADY_EXISTS;
}

void HandOverToRunningInstance() {
  HWND running = ::FindWindowW(MainWindow::kClassName, texts::kAppTitle);
  if (running == nullptr) return;
  if (!::IsWindowVisible(running) || ::IsIconic(running)) ::ShowWindow(running, SW_SHOWNORMAL);
  sForceForeground(running);
}

void sForceForeground(HWND window) {
  HWND foreground = ::GetForegroundWindow();
  if (foreground == nullptr) return;
  const DWORD foregroundThread = ::GetWindowThreadProcessId(foreground, nullptr);
  if (foregroundThread == 0) return;
  const DWORD ownThread = ::GetCurrentThreadId();
  if (foregroundThread == ownThread) {
    ::SetForegroundWindow(window);
    return;
  }
  // Attached, this thread may take the foreground from the thread that has it. The owner
  // detaches on every way out.
  win::ThreadInputAttachment attachment(ownThread, foregroundThread);
  if (!attachment.IsAttached()) return;
  ::SetForegroundWindow(window);
  ::BringWindowToTop(window);
}

}  // namespace app
