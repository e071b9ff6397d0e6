// Where each digit typed went, seen as it left this thread's queue: the window, and whether the
// top-level window it belongs to was on screen and active then. Watched while one lives.
#pragma once

#include <windows.h>

#include <vector>

namespace testing_support {

struct KeySeen {
  HWND target;
  bool onScreen;
  bool active;
};

class DigitWatch {
 public:
  DigitWatch() {
    current_ = this;
    hook_ = ::SetWindowsHookExW(WH_GETMESSAGE, &DigitWatch::OnMessage, nullptr, ::GetCurrentThreadId());
  }
  ~DigitWatch() {
    ::UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  DigitWatch(const DigitWatch&) = delete;
  DigitWatch& operator=(const DigitWatch&) = delete;

  std::vector<KeySeen> digits;

 private:
  static LRESULT CALLBACK OnMessage(int code, WPARAM removed, LPARAM lParam) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && removed == PM_REMOVE && current_ != nullptr && msg.message == WM_KEYDOWN &&
        msg.wParam >= '0' && msg.wParam <= '9') {
      HWND top = ::GetAncestor(msg.hwnd, GA_ROOT);
      current_->digits.push_back({msg.hwnd, ::IsWindowVisible(top) != FALSE, ::GetForegroundWindow() == top});
    }
    return ::CallNextHookEx(nullptr, code, removed, lParam);
  }

  static inline DigitWatch* current_ = nullptr;
  HHOOK hook_ = nullptr;
};

}  // namespace testing_support
