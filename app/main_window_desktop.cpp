// The Option menu's always-on-top and clipboard-monitoring states. For now each is its menu
// check mark, which is also the state that is saved.
#include "app/main_window.h"
#include "app/menu_ids.h"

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

void MainWindow::SetTopmost(bool on) { SetChecked(optionMenu_, kOptionItemBase + kOptionTopmost, on); }

bool MainWindow::ClipboardMonitoring() const {
  return IsChecked(optionMenu_, kOptionItemBase + kOptionClipboard);
}

void MainWindow::SetClipboardMonitoring(bool on, bool /*takeCurrentText*/) {
  SetChecked(optionMenu_, kOptionItemBase + kOptionClipboard, on);
}

}  // namespace app
