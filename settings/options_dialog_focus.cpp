// The options dialog's focus colours and label clicks: the box with the focus and its label
// show it, as the main window's result boxes do.
#include "settings/options_dialog.h"
#include "win/each_step.h"
#include "win/colours.h"

namespace settings {

INT_PTR frmOption::OnCtlColor(HDC dc, HWND control) {
  const win::Paint* paint = nullptr;
  for (int slot = 0; slot < 3; ++slot) {
    if (control == txt_[slot]) paint = &boxPaint_[slot];
    if (control == lb_[slot]) paint = &labelPaint_[slot];
  }
  if (control == label1_) paint = &label1Paint_;
  if (paint == nullptr) return FALSE;  // the dialog manager's colours
  const win::Colours colours = win::ColoursOf(*paint);
  ::SetTextColor(dc, colours.text);
  if (colours.opaque) {
    ::SetBkColor(dc, colours.back);
    return reinterpret_cast<INT_PTR>(brushes_.Get(colours.back));
  }
  // A caption in the normal case: on the dialog's face colour.
  ::SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
}

void frmOption::ColoursChanged() {
  brushes_.Clear();
  ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void frmOption::lb_Click(int slot) {
  HWND box = txt_[slot];
  win::RunStep(L"focus box", [&] { ::SetFocus(box); });
  win::RunStep(L"select box", [&] { ::SendMessageW(box, EM_SETSEL, 0, ::GetWindowTextLengthW(box)); });
}

void frmOption::txt_Focus(int slot, bool gotFocus) {
  labelPaint_[slot] = win::CaptionPaint(gotFocus);
  boxPaint_[slot] = win::BoxPaint(gotFocus);
  ::InvalidateRect(lb_[slot], nullptr, TRUE);
  ::InvalidateRect(txt_[slot], nullptr, TRUE);
}

void frmOption::cboOption_Focus(bool gotFocus) {
  label1Paint_ = win::CaptionPaint(gotFocus);
  ::InvalidateRect(label1_, nullptr, TRUE);
}

}  // namespace settings
