// The one dialog procedure, and what every dialog of ours does the same way.
#include "win/dialog_base.h"

#include "win/message_boundary.h"

namespace win {
namespace {

// A dialog template without controls.
struct alignas(4) EmptyDialogTemplate {
  DLGTEMPLATE header;
  WORD menu;
  WORD windowClass;
  WORD title;
};

}  // namespace

INT_PTR DialogBase::RunModal(HWND owner, DWORD style, DWORD exStyle) {
  EmptyDialogTemplate dialogTemplate{};
  dialogTemplate.header.style = style;
  dialogTemplate.header.dwExtendedStyle = exStyle;
  return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &dialogTemplate.header, owner,
                                   &DialogBase::StaticProc, reinterpret_cast<LPARAM>(this));
}

void DialogBase::SetClientSize(int width, int height) {
  // First the outer size, so that the client area is not empty when the frame is measured: an
  // empty one hides how much the caption and frame take.
  ::SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT outer{};
  RECT client{};
  if (!::GetWindowRect(hwnd_, &outer) || !::GetClientRect(hwnd_, &client)) return;
  // What the caption and frame take, measured rather than computed from system metrics, which
  // a theme would make wrong.
  const int frameWidth = (outer.right - outer.left) - client.right;
  const int frameHeight = (outer.bottom - outer.top) - client.bottom;
  ::SetWindowPos(hwnd_, nullptr, 0, 0, width + frameWidth, height + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogBase::ShowAndActivate() {
  // The focus the dialog set for itself, kept: activation may move it.
  HWND focus = ::GetFocus();
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
  ::SetForegroundWindow(hwnd_);
  if (focus != nullptr && ::IsChild(hwnd_, focus)) ::SetFocus(focus);
}

INT_PTR DialogBase::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const INT_PTR result = HandleMessage(message, wParam, lParam);
    ShowAndActivate();
    return result;
  }
  if (message != WM_COMMAND) return HandleMessage(message, wParam, lParam);
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // Enter and Esc come from the dialog manager as the buttons' clicks.
  if (id == IDOK && code == BN_CLICKED) {
    OnOk();
  } else if (id == IDCANCEL && code == BN_CLICKED) {
    OnCancel();
  } else {
    OnCommand(id, code);
  }
  return TRUE;
}

INT_PTR CALLBACK DialogBase::StaticProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogBase* self = nullptr;
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<DialogBase*>(lParam);
    self->hwnd_ = dialog;
    ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  } else {
    self = reinterpret_cast<DialogBase*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  }
  // Messages before WM_INITDIALOG (WM_SETFONT, the frame's own) get the dialog manager's handling.
  if (self == nullptr) return FALSE;
  const INT_PTR result =
      HandleWithinBoundary(L"dialog message", [&]() -> LRESULT { return self->Dispatch(message, wParam, lParam); });
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(dialog, DWLP_USER, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace win
