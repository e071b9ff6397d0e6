// The main window's side of the 設問 window: what it sees of the main window (the host link),
// opening it, telling it of counts and of the caret, and its place in the settings file.
#include "app/main_window.h"
#include "sections/sections_host.h"
#include "sections/sections_window.h"
#include "settings/settings_steps.h"
#include "settings/window_placement.h"
#include "win/owned_window.h"
#include "win/wide.h"

namespace app {

class MainWindow::SectionsLink final : public sections::SectionsHost {
 public:
  explicit SectionsLink(MainWindow& window) : window_(window) {}

  [[nodiscard]] HWND OwnerWindow() const override { return window_.Hwnd(); }
  [[nodiscard]] sections::CountedText CurrentText() override { return window_.SectionsText(); }
  void SelectInText(std::size_t offset, std::size_t units) override {
    window_.SelectInTextArea(offset, units);
  }

 private:
  MainWindow& window_;
};

struct MainWindow::SectionsRoom {
  explicit SectionsRoom(MainWindow& main) : link(main), window(link) {}
  SectionsLink link;  // first, so it outlives the window
  sections::SectionsWindow window;
};

void MainWindow::SectionsRoomDeleter::operator()(SectionsRoom* room) const { delete room; }

sections::SectionsWindow& MainWindow::SectionsPart() {
  if (!sections_) sections_.reset(new SectionsRoom(*this));
  return sections_->window;
}

sections::SectionsWindow* MainWindow::Sections() { return sections_ ? &sections_->window : nullptr; }

void MainWindow::ShowSections() { SectionsPart().Open(); }

bool MainWindow::SectionsOpen() const { return sections_ && sections_->window.IsOpen(); }

bool MainWindow::IsSectionsMessage(MSG* msg) {
  if (!SectionsOpen()) return false;
  return win::IsOwnedDialogMessage(sections_->window.Hwnd(), msg);
}

sections::CountedText MainWindow::SectionsText() {
  // The last count's text: the answers' places are offsets into it.
  return {win::AsU16(session_.CountedText()), CountingOptions(), session_.Selection().caret};
}

void MainWindow::NoteSectionsCounted(bool cleared) {
  if (!SectionsOpen()) return;
  sections::CountedText counted = SectionsText();
  if (cleared) counted = {};
  sections_->window.OnCounted(counted);
}

void MainWindow::NoteSectionsCaret() {
  if (SectionsOpen()) sections_->window.OnCaretMoved(session_.Selection().caret);
}

void MainWindow::RestoreSections() {
  if (iniPath_.empty()) return;
  const settings::SectionsSettings saved = settings::LoadSectionsSettings(iniPath_);
  sections::SectionsWindow& window = SectionsPart();
  window.SetThresholds(saved.thresholds);
  // Made where it was, kept within reach; a start with it closed keeps the place for Ctrl+Q.
  if (saved.bounds) window.SetFirstBounds(settings::OwnedWindowRect(*saved.bounds));
  sectionsAtShow_ = saved.open;
  if (::IsWindowVisible(Hwnd())) OpenSectionsAtStart();
}

void MainWindow::OpenSectionsAtStart() {
  if (!sectionsAtShow_) return;
  sectionsAtShow_ = false;
  SectionsPart().Open(/*activate=*/false);
}

void MainWindow::SaveSections() {
  // A window never made this run leaves the keys as they were.
  if (!sections_ || sections_->window.Hwnd() == nullptr || iniPath_.empty()) return;
  settings::SectionsSettings saved;
  saved.bounds = settings::WindowBoundsTwips(sections_->window.Hwnd());
  saved.open = sections_->window.IsOpen();
  settings::SaveSectionsSettings(saved, iniPath_);
}

}  // namespace app
