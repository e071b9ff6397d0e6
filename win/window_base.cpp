// The static window procedure and the ownership of a wrapped window.
#include "win/window_base.h"

#include "win/each_step.h"

namespace win {

WindowBase::~WindowBase() {
  if (hwnd_ != nullptr) {
    // Cut the link first so that no message of the destruction reaches a half-destroyed object.
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ::DestroyWindow(hwnd_);
    hwnd_ = nullptr;
  }
}

bool WindowBase::RegisterWindowClass(WNDCLASSEXW wc) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (::GetClassInfoExW(wc.hInstance, wc.lpszClassName, &existing)) return true;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &WindowBase::StaticProc;
  return ::RegisterClassExW(&wc) != 0;
}

HWND WindowBase::CreateOwnWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title,
                                 DWORD style, int x, int y, int width, int height, HWND parent,
                                 HMENU menu) {
  return ::CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, menu,
                           ::GetModuleHandleW(nullptr), this);
}

LRESULT WindowBase::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowBase* self = nullptr;
  if (message == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    self = static_cast<WindowBase*>(cs->lpCreateParams);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<WindowBase*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (self == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);

  LRESULT result = 0;
  // An exception cannot be trusted to unwind through the system's frames: it stops here, and
  // the message gets its neutral result.
  if (!RunStep(L"window message", [&] { result = self->HandleMessage(message, wParam, lParam); })) {
    result = 0;
  }
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->OnFinalMessage();
  }
  return result;
}

}  // namespace win
