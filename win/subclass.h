// The one way the program hooks a window's procedure, built on the system's subclass chain
// (SetWindowSubclass, DefSubclassProc, RemoveWindowSubclass): each hook is a link of its own,
// so one can be removed while another sits above it, as comctl32's tooltips and IMEs do. On
// WM_NCDESTROY, the last message a window gets, the hook removes itself, so no message reaches
// an object that is gone.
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

  // Detaches from any earlier window first. Returns false when hwnd is null or the system
  // refuses the hook.
  bool Attach(HWND hwnd, Handler handler);
  void Detach();

  [[nodiscard]] bool IsAttached() const { return hwnd_ != nullptr; }
  [[nodiscard]] HWND Hwnd() const { return hwnd_; }

  // The rest of the chain below this hook; only from within the handler.
  LRESULT CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR self);

  HWND hwnd_ = nullptr;
  Handler handler_;
  int running_ = 0;  // handler calls in progress: the handler is kept alive until they return
};

}  // namespace win
