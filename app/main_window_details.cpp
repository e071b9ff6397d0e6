// The main window's side of the details window: what it sees of the main window (the host
// link), opening it, telling it of counts, selection changes and where the text came from,
// and its placement in the settings file.
#include "app/main_window.h"
#include "core/text_stats.h"
#include "details/details_host.h"
#include "details/details_window.h"
#include "settings/settings_steps.h"
#include "settings/window_placement.h"
#include "win/owned_window.h"
#include "win/wide.h"

namespace app {

class MainWindow::DetailsLink final : public details::DetailsHost {
 public:
  explicit DetailsLink(MainWindow& window) : window_(window) {}

  [[nodiscard]] HWND OwnerWindow() const override { return window_.Hwnd(); }
  [[nodiscard]] details::TextState CurrentState() override {
    return window_.DetailsState(/*withCurrentText=*/true);
  }
  [[nodiscard]] const details::TextSource& CurrentSource() const override { return window_.session_.Source(); }
  void SelectInText(std::size_t offset, std::size_t units) override {
    window_.SelectInTextArea(offset, units);
  }
  void ReopenAs(core::Encoding encoding) override {
    if (window_.session_.Source().origin != TextOrigin::File) return;
    const std::wstring path = window_.session_.Source().path;  // the open replaces the source
    window_.sReadText(path, encoding);
  }

 private:
  MainWindow& window_;
};

// Made and ended here, where the details window's type is known.
MainWindow::MainWindow() : txtW_(*this), session_(txtW_), kept_(txtW_, session_, panel_) {}

MainWindow::~MainWindow() = default;

details::DetailsWindow& MainWindow::DetailsPart() {
  if (!details_) {
    detailsLink_ = std::make_unique<DetailsLink>(*this);
    details_ = std::make_unique<details::DetailsWindow>(*detailsLink_);
  }
  return *details_;
}

void MainWindow::SelectInTextArea(std::size_t offset, std::size_t units) {
  HWND edit = txtW_.hText();
  if (edit == nullptr) return;
  // The text area shows its selection only while it has the keyboard.
  ::SetForegroundWindow(Hwnd());
  ::SetFocus(edit);
  txtW_.SetSelection(static_cast<DWORD>(offset), static_cast<DWORD>(offset + units));
  ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

void MainWindow::ShowDetails() { DetailsPart().Open(); }

bool MainWindow::DetailsOpen() const { return details_ && details_->IsOpen(); }

bool MainWindow::IsDetailsMessage(MSG* msg) {
  if (!DetailsOpen()) return false;
  return win::IsOwnedDialogMessage(details_->Hwnd(), msg);
}

details::TextState MainWindow::DetailsState(bool withCurrentText) {
  return DetailsState(withCurrentText, session_.Selection());
}

details::TextState MainWindow::DetailsState(bool withCurrentText, const details::Selection& selection) {
  return session_.State(withCurrentText, selection, CountingOptions());
}

void MainWindow::NoteCounted(const core::TextStats& raw, bool wasEmpty, bool isEmpty) {
  session_.NoteCounted(raw, wasEmpty, isEmpty);
  NoteSectionsCounted();
  if (!DetailsOpen()) return;
  details_->OnCounted(DetailsState(/*withCurrentText=*/false));
  details_->OnSourceChanged(session_.Source());  // an open ends in a count
}

void MainWindow::NoteCountedBeforeTheText(const core::TextStats& raw, std::u16string_view text) {
  session_.NoteCountedAhead(raw);
  if (!DetailsOpen()) return;
  details::TextState state;
  state.text = text;
  state.counted = &*session_.LastCount();
  state.options = CountingOptions();  // the caret is at the start of the new text: no selection
  details_->OnCounted(state);  // no revision: the Tag is still the old text's
}

void MainWindow::ForgetTextSource() {
  session_.Forget();
  NoteSectionsCounted(/*cleared=*/true);
  if (!DetailsOpen()) return;
  details_->OnCounted(DetailsState(/*withCurrentText=*/false));
  details_->OnSourceChanged(session_.Source());
}

void MainWindow::NoteTextFromClipboard() {
  TextSource source;
  source.origin = TextOrigin::Clipboard;
  session_.SetSource(source);
  if (DetailsOpen()) details_->OnSourceChanged(session_.Source());
}

void MainWindow::SelectionMayHaveChanged() {
  NoteSectionsCaret();
  if (!DetailsOpen()) return;
  // A key-up, a mouse move that selects nothing new: the window shows this selection already,
  // and reading the text for it would be a compare of the whole text on every such message.
  const details::Selection selection = session_.Selection();
  if (details_->ShowsSelection(selection)) return;
  // Only a selection's figures need the text as it stands.
  details_->OnSelectionChanged(DetailsState(/*withCurrentText=*/selection.start < selection.end, selection));
}

void MainWindow::RestoreDetails() {
  if (iniPath_.empty()) return;
  const settings::DetailsSettings saved = settings::LoadDetailsSettings(iniPath_);
  details::DetailsWindow& window = DetailsPart();
  window.SetFormat(saved.format);
  window.SetLineWidthLimit(saved.lineWidthLimitHalves);
  // Made where it was, kept within reach; a start with it closed keeps the place for Ctrl+D.
  if (saved.bounds) window.SetFirstBounds(settings::OwnedWindowRect(*saved.bounds));
  // Open at start-up, it appears without taking the keyboard from the text area, once the main
  // window shows: an owned window shown first could end up under it.
  detailsAtShow_ = saved.open;
  if (::IsWindowVisible(Hwnd())) OpenDetailsAtStart();
}

void MainWindow::OpenDetailsAtStart() {
  if (!detailsAtShow_) return;
  detailsAtShow_ = false;
  DetailsPart().Open(/*activate=*/false);
}

void MainWindow::SaveDetails() {
  // A window never made this run leaves the keys as they were, and so the file.
  if (!details_ || details_->Hwnd() == nullptr || iniPath_.empty()) return;
  settings::DetailsSettings details;
  details.bounds = settings::WindowBoundsTwips(details_->Hwnd());
  details.open = details_->IsOpen();
  details.format = details_->Format();
  details.lineWidthLimitHalves = static_cast<std::int32_t>(details_->LineWidthLimit());
  settings::SaveDetailsSettings(details, iniPath_);
}

}  // namespace app
