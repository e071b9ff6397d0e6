// The options dialog's messages, its start and its buttons.
#include "settings/options_dialog.h"

#include <cmath>
#include <string>

#include "settings/options_dialog_layout.h"
#include "win/combo_box.h"
#include "win/each_step.h"
#include "win/screen_dpi.h"

namespace settings {

using namespace options_layout;

frmOption::frmOption(SettingsTarget& target, std::wstring iniPath)
    : target_(target), iniPath_(std::move(iniPath)) {}

void frmOption::ShowModal() {
  RunModal(target_.Window(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, WS_EX_DLGMODALFRAME);
}

INT_PTR frmOption::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Form_Load();
      ::SetFocus(cboOption_);
      return FALSE;  // the focus is set
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_CLOSE:
      CancelClicked();  // the close box cancels
      return TRUE;
    default:
      if (win::IsColourChange(message, wParam, lParam)) ColoursChanged();
      return FALSE;
  }
}

void frmOption::Form_Load() {
  dpi_ = win::ScreenDpi(Hwnd()).y;
  ::SetWindowTextW(Hwnd(), texts::kOptionCaption);
  LayOut();

  HWND owner = target_.Window();
  win::RunStep(L"icon", [&] {
    const auto bigIcon = static_cast<LPARAM>(::GetClassLongPtrW(owner, GCLP_HICON));
    const auto smallIcon = static_cast<LPARAM>(::GetClassLongPtrW(owner, GCLP_HICONSM));
    if (bigIcon != 0) ::SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, bigIcon);
    ::SendMessageW(Hwnd(), WM_SETICON, ICON_SMALL, smallIcon != 0 ? smallIcon : bigIcon);
  });
  // Above every other window, whether the main window is always on top or not.
  win::RunStep(L"topmost", [&] {
    ::SetWindowPos(Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  });
  win::RunStep(L"size list", [&] {
    for (const wchar_t* size : kSizes) win::ComboBox(cboOption_).Add(size);
  });
  // The present size as a whole number, halves to even; a size not in the list selects none.
  win::RunStep(L"present size", [&] {
    const std::wstring present = std::to_wstring(static_cast<long>(std::nearbyint(target_.FontSize())));
    win::ComboBox sizes(cboOption_);
    sizes.Select(sizes.FindExact(present.c_str()));
  });
  // Typing is digits only; pasting may still bring anything, which is kept as it is.
  win::RunStep(L"digits only", [&] {
    const LONG style = ::GetWindowLongW(txt_[kLimitCharacters], GWL_STYLE) | ES_NUMBER;
    for (HWND box : txt_) ::SetWindowLongW(box, GWL_STYLE, style);
  });
  for (const LimitRow& row : kLimitRows) {
    win::RunStep(L"limit text", [&] { ::SetWindowTextW(txt_[row.slot], target_.Limit(row.slot).c_str()); });
  }
  win::RunStep(L"group frame", [&] { CreateGroupFrame(); });
  win::RunStep(L"buttons", [&] { PlaceButtons(); });
  win::RunStep(L"position", [&] { PlaceOnOwner(); });
}

void frmOption::OnOk() { cmdMenu_Click(0); }

void frmOption::OnCancel() { cmdMenu_Click(2); }

void frmOption::OnCommand(int id, int code) {
  if (id == kApplyId) {
    if (code == BN_CLICKED) cmdMenu_Click(1);
  } else if (id == kSizeListId) {
    if (code == CBN_SETFOCUS) cboOption_Focus(true);
    if (code == CBN_KILLFOCUS) cboOption_Focus(false);
  } else if (id >= kLimitBoxId && id < kLimitBoxId + 3) {
    if (code == EN_SETFOCUS) txt_Focus(id - kLimitBoxId, true);
    if (code == EN_KILLFOCUS) txt_Focus(id - kLimitBoxId, false);
  } else if (id >= kLimitLabelId && id < kLimitLabelId + 3) {
    // A double click adds nothing: its first click has selected the text.
    if (code == STN_CLICKED) lb_Click(id - kLimitLabelId);
  }
}

// The buttons form one control array, cmdMenu(0) to cmdMenu(2).
void frmOption::cmdMenu_Click(int index) {
  if (index == 0) {
    OkClicked();
  } else if (index == 1) {
    ApplyClicked();
  } else if (index == 2) {
    CancelClicked();
  }
}

void frmOption::OkClicked() {
  Apply();
  End(IDOK);
}

void frmOption::ApplyClicked() { Apply(); }

void frmOption::CancelClicked() {
  // What an earlier apply did stays.
  End(IDCANCEL);
}

}  // namespace settings
