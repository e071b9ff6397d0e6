// win/ holds the few Win32 helpers the program's windows share: the window and dialog
// wrappers (window_base.h, dialog_base.h), the subclassing helper, the one owner template and
// the owners of handles, GDI objects and the clipboard built on it, and small helpers for the
// screen's DPI, the UI font, window text, focus colours, combo boxes and list views. It knows
// nothing of counting or of any particular window; those live in app/, textctl/ and the rest.
#pragma once

#include <windows.h>

namespace win {

// Joins an HWND to a C++ object. Every class we register uses StaticProc: it takes `this`
// from CREATESTRUCT at WM_NCCREATE, keeps it in the window's user data and hands each message
// to HandleMessage. The object owns its window and destroys it when it goes first.
class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  [[nodiscard]] HWND Hwnd() const { return hwnd_; }

 protected:
  WindowBase() = default;
  virtual ~WindowBase();

  // Registers a class whose procedure is StaticProc; a second call for the same name is a no-op.
  static bool RegisterWindowClass(WNDCLASSEXW wc);

  HWND CreateOwnWindow(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                       int x, int y, int width, int height, HWND parent, HMENU menu);

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  // Where the handlers send what they leave alone: the one fallback of every wrapped window.
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  // The last message: the window is gone once it returns.
  virtual void OnFinalMessage() {}

 private:
  static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT FallbackProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

}  // namespace win
