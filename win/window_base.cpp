// The static window procedure and the ownership of a wrapped window.
#include "win/window_base.h"

#include "win/message_boundary.h"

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
  return FallbackProc(hwnd_, message, wParam, lParam);
}

LRESULT WindowBase::FallbackProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Our classes are our own, so below HandleMessage there is only the system's default; hooks
  // of win::Subclass sit above StaticProc in the window's chain and never come here.
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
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
  // Before WM_NCCREATE, and after the object has let its window go.
  if (self == nullptr) return FallbackProc(hwnd, message, wParam, lParam);

  const LRESULT result =
      HandleWithinBoundary(L"window message", [&] { return self->HandleMessage(message, wParam, lParam); });
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->OnFinalMessage();
  }
  return result;
}

}  // namespace win
