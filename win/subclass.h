// The one way the program replaces a window's procedure. Attach records the current procedure
// and installs ours; Detach puts the recorded one back; on WM_NCDESTROY, the last message a
// window gets, the helper detaches itself, so no message reaches an object that is gone.
#pragma once

#include <windows.h>

#include <functional>

namespace win {

class Subclass {
 public:
  // Receives every message while attached; calls CallPrevious for what it passes on.
  using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

  Subclass() = default;
  ~Subclass() { Detach(); }
  Subclass(const Subclass&) = delete;
  Subclass& operator=(const Subclass&) = delete;

  // Returns false when the window is already subclassed by a helper or cannot be.
  bool Attach(HWND hwnd, Handler handler);
  void Detach();

  [[nodiscard]] bool IsAttached() const { return hwnd_ != nullptr; }
  [[nodiscard]] HWND Hwnd() const { return hwnd_; }
  [[nodiscard]] WNDPROC PreviousProc() const { return prevProc_; }

  LRESULT CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  WNDPROC prevProc_ = nullptr;
  Handler handler_;
};

}  // namespace win
