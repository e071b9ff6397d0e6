// Subclassing through a window property, so the window's own user data stays its class's.
#include "win/subclass.h"

#include "win/each_step.h"

namespace win {
namespace {
constexpr wchar_t kProp[] = L"Countora.Subclass";
}

bool Subclass::Attach(HWND hwnd, Handler handler) {
  Detach();
  if (hwnd == nullptr || ::GetPropW(hwnd, kProp) != nullptr) return false;
  if (!::SetPropW(hwnd, kProp, this)) return false;
  handler_ = std::move(handler);
  hwnd_ = hwnd;
  prevProc_ = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass::Proc)));
  if (prevProc_ == nullptr) {
    ::RemovePropW(hwnd, kProp);
    hwnd_ = nullptr;
    handler_ = nullptr;
    return false;
  }
  return true;
}

void Subclass::Detach() {
  if (hwnd_ == nullptr) return;
  // Only put the old procedure back while ours is the one installed; otherwise a later
  // subclass would be cut out of the chain.
  if (::GetWindowLongPtrW(hwnd_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Subclass::Proc)) {
    ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prevProc_));
  }
  ::RemovePropW(hwnd_, kProp);
  hwnd_ = nullptr;
  handler_ = nullptr;
}

LRESULT Subclass::CallPrevious(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::CallWindowProcW(prevProc_, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Subclass::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<Subclass*>(::GetPropW(hwnd, kProp));
  if (self == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    const WNDPROC prev = self->prevProc_;
    self->Detach();
    return ::CallWindowProcW(prev, hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  // A handler that throws gives the message's neutral result.
  if (!RunStep(L"subclassed message", [&] { result = self->handler_(hwnd, message, wParam, lParam); })) {
    result = 0;
  }
  return result;
}

}  // namespace win
