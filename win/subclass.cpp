// Subclassing through the system's chain. The object's address is the hook's id, so several
// hooks of ours can sit on one window, each removed on its own.
#include "win/subclass.h"

#include <commctrl.h>

#include "win/message_boundary.h"

namespace win {

bool Subclass::Attach(HWND hwnd, Handler handler) {
  Detach();
  if (hwnd == nullptr) return false;
  handler_ = std::move(handler);
  if (!::SetWindowSubclass(hwnd, &Subclass::Proc, reinterpret_cast<UINT_PTR>(this),
                           reinterpret_cast<DWORD_PTR>(this))) {
    handler_ = nullptr;
    return false;
  }
  hwnd_ = hwnd;
  return true;
}

void Subclass::Detach() {
  if (hwnd_ == nullptr) return;
  ::RemoveWindowSubclass(hwnd_, &Subclass::Proc, reinterpret_cast<UINT_PTR>(this));
  hwnd_ = nullptr;
  // A handler that detaches its own hook is still running: Proc lets it go when it returns.
  if (running_ == 0) handler_ = nullptr;
}

LRESULT Subclass::CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Subclass::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                DWORD_PTR selfData) {
  auto* self = reinterpret_cast<Subclass*>(selfData);
  if (message == WM_NCDESTROY || self->hwnd_ != hwnd || !self->handler_) {
    // The last message: unhook first, then let the rest of the chain see it.
    if (message == WM_NCDESTROY) self->Detach();
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
  }
  ++self->running_;
  const LRESULT result = HandleWithinBoundary(L"subclassed window message",
                                              [&] { return self->handler_(hwnd, message, wParam, lParam); });
  if (--self->running_ == 0 && self->hwnd_ == nullptr) self->handler_ = nullptr;
  return result;
}

}  // namespace win
