// frmOption, the options dialog: the text area's font size and the limits of the character,
// byte and line counts, taken from the main window and applied to it and to the settings file.
// Split by concern: options_dialog.cpp (messages, start, buttons), options_dialog_layout.cpp
// (controls laid out in twips, painting), options_dialog_focus.cpp (focus colours, label
// clicks), options_dialog_apply.cpp (the apply step).
#pragma once

#include <windows.h>

#include <string>

#include "settings/settings_target.h"
#include "win/colours.h"
#include "win/dialog_base.h"
#include "win/gdi.h"
#include "win/screen_dpi.h"
#include "win/tooltip.h"

namespace settings {

class frmOption : public win::DialogBase {
 public:
  // Control identifiers. OK and Cancel carry the dialog manager's own, so that Enter and Esc
  // (and the close box) reach them.
  static constexpr int kOkId = IDOK;
  static constexpr int kApplyId = 1001;
  static constexpr int kCancelId = IDCANCEL;
  static constexpr int kSizeListId = 1010;
  static constexpr int kSizeLabelId = 1011;
  static constexpr int kLimitBoxId = 1100;    // + count slot 0, 1 or 2
  static constexpr int kLimitLabelId = 1200;  // + count slot

  frmOption(SettingsTarget& target, std::wstring iniPath);

  // Runs the dialog, modal and owned by the target's window, until it is closed.
  void ShowModal();

 private:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  // options_dialog.cpp
  void Form_Load();
  void OnOk() override;
  void OnCancel() override;
  void OnCommand(int id, int code) override;
  void cmdMenu_Click(int index);
  void OkClicked();
  void ApplyClicked();
  void CancelClicked();

  // options_dialog_layout.cpp
  void LayOut();
  void CreateControls();
  HWND MakeControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int leftTwips,
                   int topTwips, int widthTwips, int heightTwips, int id);
  HWND MakeLabel(const wchar_t* text, int leftTwips, int topTwips, int id);
  void CreateGroupFrame();
  void PlaceButtons();
  void PlaceOnOwner();
  void OnPaint();
  [[nodiscard]] int Px(int twips) const { return win::DpiScale(twips, dpi_, win::kTwips); }

  // options_dialog_focus.cpp
  INT_PTR OnCtlColor(HDC dc, HWND control);
  // The system colours or high contrast changed: new brushes, and everything repaints.
  void ColoursChanged();
  void lb_Click(int slot);
  void txt_Focus(int slot, bool gotFocus);
  void cboOption_Focus(bool gotFocus);

  // options_dialog_apply.cpp
  void Apply();
  [[nodiscard]] std::wstring BoxText(int slot) const;

  SettingsTarget& target_;
  std::wstring iniPath_;
  int dpi_ = 96;
  HWND cboOption_ = nullptr;
  HWND label1_ = nullptr;  // Label1(5), the size list's label
  HWND txt_[3] = {};
  HWND lb_[3] = {};
  HWND cmdMenu_[3] = {};
  win::Tooltip tooltip_;
  HWND hGroupBox_ = nullptr;
  win::Paint label1Paint_ = win::Paint::Caption;
  win::Paint labelPaint_[3] = {};
  win::Paint boxPaint_[3] = {};
  win::FontOwner font_;
  win::SolidBrushes brushes_;
};

}  // namespace settings
