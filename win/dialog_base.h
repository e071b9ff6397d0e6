// Joins a modal dialog of the system's dialog manager to a C++ object, as WindowBase joins a
// window: one dialog procedure takes `this` from WM_INITDIALOG, keeps it in the dialog's user
// data and hands each message to HandleMessage behind the one exception boundary.
#pragma once

#include <windows.h>

namespace win {

class DialogBase {
 public:
  DialogBase(const DialogBase&) = delete;
  DialogBase& operator=(const DialogBase&) = delete;

  // The dialog while it runs; null before and after.
  [[nodiscard]] HWND Hwnd() const { return hwnd_; }

 protected:
  DialogBase() = default;
  virtual ~DialogBase() = default;

  // Runs the dialog modally over `owner` until End; returns End's result, or -1 when the dialog
  // could not be made. Its template has no controls: the dialog makes its own at WM_INITDIALOG.
  INT_PTR RunModal(HWND owner, DWORD style, DWORD exStyle = 0);
  void End(INT_PTR result) { ::EndDialog(hwnd_, result); }

  // Like a dialog procedure: TRUE for a message handled, FALSE for the dialog manager's own
  // handling; a WM_CTLCOLOR* message answers its brush.
  virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

  // A visible child at `bounds` (client pixels) in `font`, with `id` as its control identifier.
  HWND MakeChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, const RECT& bounds,
                 int id, HFONT font);
  // Sizes the dialog so that its client area is `width` by `height` pixels, whatever its
  // caption and frame take.
  void SetClientSize(int width, int height);

 private:
  static INT_PTR CALLBACK StaticProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};

}  // namespace win
