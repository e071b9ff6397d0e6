// The main window's side of the kept text (kept_text.h): the Option menu's switch, saved at
// once, and the restore at start-up, which takes the text in as an open does.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "core/text_stats.h"
#include "settings/settings_steps.h"
#include "win/each_step.h"
#include "win/wide.h"

namespace app {

void MainWindow::SetKeepText(bool on) {
  ::CheckMenuItem(optionMenu_, kOptionItemBase + kOptionKeepText, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  settings::SaveKeepText(on, iniPath_);
  kept_.Switch(on);
}

void MainWindow::RestoreKeptText() {
  std::optional<core::KeptFile> read = kept_.Read();
  if (!read) return;
  // An open's road: under Wine the edit window takes seconds over a long text, and its counts
  // are on the screen before it.
  TakeInWhileBusy([&] {
    win::RunStep(L"counts before the text",
                 [&] { ShowCountsBeforeTheText(read->text, core::CountText(read->text)); });
    txtW_.SetTerminatedText(win::AsWide(read->text).data());
  });
  read->text = std::u16string();
  kept_.PutBack(read->place);
}

}  // namespace app
