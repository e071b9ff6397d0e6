// The Option menu's always-on-top and clipboard monitoring, and the Help menu. Each state is
// its menu check mark, which is also the state that is saved.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "app/ui_texts.h"
#include "core/line_breaks.h"
#include "desktop/help_menu.h"
#include "desktop/topmost.h"
#include "win/wide.h"

namespace app {
namespace {
bool IsChecked(HMENU menu, int id) {
  return (::GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}
void SetChecked(HMENU menu, int id, bool on) {
  ::CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}
}  // namespace

bool MainWindow::Topmost() const { return IsChecked(optionMenu_, kOptionItemBase + kOptionTopmost); }

void MainWindow::SetTopmost(bool on) {
  // A failed SetWindowPos is not reported: the check mark shows what was asked for.
  SetChecked(optionMenu_, kOptionItemBase + kOptionTopmost, on);
  desktop::sApplyTopmost(Hwnd(), on);
}

bool MainWindow::ClipboardMonitoring() const {
  return IsChecked(optionMenu_, kOptionItemBase + kOptionClipboard);
}

void MainWindow::SetClipboardMonitoring(bool on, bool takeCurrentText) {
  SetChecked(optionMenu_, kOptionItemBase + kOptionClipboard, on);
  if (on) {
    clipboard_.Join(takeCurrentText);
  } else {
    clipboard_.Leave();  // the text area keeps its text
  }
  // The suffix also hides the window from a second instance, which looks for the bare title.
  const std::wstring caption = on ? std::wstring(texts::kAppTitle) + texts::kCaptionMonitoringSuffix
                                  : std::wstring(texts::kAppTitle);
  ::SetWindowTextW(Hwnd(), caption.c_str());
}

void MainWindow::mnuOptionItem_Click(int index) {
  if (index == kOptionTopmost) {
    SetTopmost(!Topmost());
  } else if (index == kOptionClipboard) {
    SetClipboardMonitoring(!ClipboardMonitoring(), true);
  } else if (index == kOptionKeepText) {
    SetKeepText(!KeepText());
  }
}

void MainWindow::mnuHelpItem_Click(int index) {
  if (index == kHelpReadMe) {
    desktop::OpenReadMe(Hwnd());
  } else if (index == kHelpHomePage) {
    desktop::OpenHomePage(Hwnd());
  } else if (index == kHelpVersion) {
    desktop::ShowVersion(Hwnd(), texts::kAppTitle);
  }
}

void MainWindow::OnInitMenuPopup(HMENU menu) {
  // The ReadMe may have come or gone since the menu last dropped down.
  if (menu == helpMenu_) desktop::RefreshReadMeItem(helpMenu_, kHelpItemBase + kHelpReadMe);
}

void MainWindow::InstallClipboardHook() {
  clipboard_.InstallHook(Hwnd(), [this](std::wstring text) { TakeClipboardText(std::move(text)); });
}

void MainWindow::TakeClipboardText(std::wstring text) {
  // The edit window breaks lines only at CR LF: text copied from a program that writes LF alone
  // would otherwise show, and count, as one line.
  txtW_.SetText(win::AsWide(core::NormalizeLineBreaks(win::ToU16(text))));
  NoteTextFromClipboard();
  kept_.NoteClipboardText();
  sCount();
}

void MainWindow::CloseClipboardHook() { clipboard_.RemoveHook(); }

}  // namespace app
