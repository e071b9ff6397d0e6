// The options dialog's focus colours and label clicks: the box with the focus and its label
// show it, as the main window's result boxes do.
#include "settings/options_dialog.h"
#include "win/each_step.h"
#include "win/focus_colours.h"

namespace settings {

INT_PTR frmOption::OnCtlColor(HDC dc, HWND control) {
  for (int slot = 0; slot < 3; ++slot) {
    if (control == txt_[slot]) {
      ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, boxBack_[slot]);
      return reinterpret_cast<INT_PTR>(boxBack_[slot] == win::kFocusBox ? focusBrush_.Get() : boxBrush_.Get());
    }
    if (control == lb_[slot]) {
      ::SetTextColor(dc, labelColor_[slot]);
      ::SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  if (control == label1_) {
    ::SetTextColor(dc, label1Color_);
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
  }
  return FALSE;  // the dialog manager's colours
}

void frmOption::lb_Click(int slot) {
  HWND box = txt_[slot];
  win::RunStep(L"focus box", [&] { ::SetFocus(box); });
  win::RunStep(L"select box", [&] { ::SendMessageW(box, EM_SETSEL, 0, ::GetWindowTextLengthW(box)); });
}

void frmOption::txt_Focus(int slot, bool gotFocus) {
  const win::FocusColours colours = win::FocusColoursFor(gotFocus);
  labelColor_[slot] = colours.caption;
  boxBack_[slot] = colours.box;
  ::InvalidateRect(lb_[slot], nullptr, TRUE);
  ::InvalidateRect(txt_[slot], nullptr, TRUE);
}

void frmOption::cboOption_Focus(bool gotFocus) {
  label1Color_ = win::FocusColoursFor(gotFocus).caption;
  ::InvalidateRect(label1_, nullptr, TRUE);
}

}  // namespace settings
