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
  // could not be made. Its template has no controls: the dialog makes its own at WM_INITDIALOG,
  // after which it is shown and active, the focus where WM_INITDIALOG left it.
  INT_PTR RunModal(HWND owner, DWORD style, DWORD exStyle = 0);
  void End(INT_PTR result) { ::EndDialog(hwnd_, result); }

  // Like a dialog procedure: TRUE for a message handled, FALSE for the dialog manager's own
  // handling; a WM_CTLCOLOR* message answers its brush. WM_COMMAND does not come here: it is
  // dispatched to the three below.
  virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The OK button or Enter; by default the dialog ends with IDOK.
  virtual void OnOk() { End(IDOK); }
  // The cancel button, Esc or the close box; by default the dialog ends with IDCANCEL.
  virtual void OnCancel() { End(IDCANCEL); }
  // Every other command: a control's identifier and its notification code.
  virtual void OnCommand(int /*id*/, int /*code*/) {}

  // Sizes the dialog so that its client area is `width` by `height` pixels, whatever its
  // caption and frame take.
  void SetClientSize(int width, int height);

 private:
  static INT_PTR CALLBACK StaticProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // Shows the dialog and brings it to the foreground once WM_INITDIALOG has set it up, before
  // any key is read: the dialog manager would show a dialog made without WS_VISIBLE only when
  // the queue is empty, so keys typed right after it was opened would reach a dialog not yet on
  // screen, whose activation a window manager may then give to another window.
  void ShowAndActivate();

  HWND hwnd_ = nullptr;
};

}  // namespace win
