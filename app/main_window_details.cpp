// The main window's side of the details window: what it sees of the main window (the host
// link), opening it, telling it of counts, selection changes and where the text came from,
// and its placement in the settings file.
#include <algorithm>

#include "app/main_window.h"
#include "core/text_stats.h"
#include "details/details_host.h"
#include "details/details_window.h"
#include "settings/settings_steps.h"
#include "settings/window_placement.h"
#include "win/wide.h"

namespace app {

class MainWindow::DetailsLink final : public details::DetailsHost {
 public:
  explicit DetailsLink(MainWindow& window) : window_(window) {}

  [[nodiscard]] HWND OwnerWindow() const override { return window_.Hwnd(); }
  [[nodiscard]] details::TextState CurrentState() override {
    return window_.DetailsState(/*withCurrentText=*/true);
  }
  [[nodiscard]] const details::TextSource& CurrentSource() const override { return window_.source_; }
  void SelectInText(std::size_t offset, std::size_t units) override {
    HWND edit = window_.txtW_.hText();
    if (edit == nullptr) return;
    // The text area shows its selection only while it has the keyboard.
    ::SetForegroundWindow(window_.Hwnd());
    ::SetFocus(edit);
    window_.txtW_.SetSelection(static_cast<DWORD>(offset), static_cast<DWORD>(offset + units));
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  }
  void ReopenAs(core::Encoding encoding) override {
    if (window_.source_.origin != TextOrigin::File) return;
    const std::wstring path = window_.source_.path;  // the open replaces the source
    window_.sReadText(path, encoding);
  }

 private:
  MainWindow& window_;
};

// Made and ended here, where the details window's type is known.
MainWindow::MainWindow() : txtW_(*this) {}

MainWindow::~MainWindow() = default;

details::DetailsWindow& MainWindow::DetailsPart() {
  if (!details_) {
    detailsLink_ = std::make_unique<DetailsLink>(*this);
    details_ = std::make_unique<details::DetailsWindow>(*detailsLink_);
  }
  return *details_;
}

void MainWindow::ShowDetails() { DetailsPart().Open(); }

bool MainWindow::DetailsOpen() const { return details_ && details_->IsOpen(); }

bool MainWindow::IsDetailsMessage(MSG* msg) {
  if (!DetailsOpen()) return false;
  HWND window = details_->Hwnd();
  if (msg->hwnd != window && !::IsChild(window, msg->hwnd)) return false;
  return ::IsDialogMessageW(window, msg) != FALSE;
}

details::Selection MainWindow::TextSelection() {
  if (txtW_.hText() == nullptr) return {};
  const textctl::UsrTextW::SelectionEnds ends = txtW_.Selection();
  return details::Selection{std::min(ends.anchor, ends.caret), std::max(ends.anchor, ends.caret), ends.caret};
}

details::TextState MainWindow::DetailsState(bool withCurrentText) {
  return DetailsState(withCurrentText, TextSelection());
}

details::TextState MainWindow::DetailsState(bool withCurrentText, const details::Selection& selection) {
  details::TextState state;
  state.counted = lastCount_ ? &*lastCount_ : nullptr;
  state.options = CountingOptions();
  state.selection = selection;
  // The last count's text, which the recount keeps; read again only when it is behind the
  // text area (a key handled, its recount still to come).
  const std::wstring& counted = txtW_.Tag();
  if (!withCurrentText || txtW_.TextEquals(counted)) {
    state.text = win::AsU16(counted);
    state.revision = countedRevision_;
  } else {
    txtW_.ReadText(detailsScratch_);
    state.text = win::AsU16(detailsScratch_);
    // The count goes with the text it is of: the window opened now would show the last count's
    // characters beside this text's lengths. The count costs about what the read above does.
    if (state.counted != nullptr) {
      detailsScratchCount_ = core::CountText(state.text);
      state.counted = &detailsScratchCount_;
    }
  }
  return state;
}

void MainWindow::NoteCounted(const core::TextStats& raw, bool wasEmpty, bool isEmpty) {
  lastCount_ = raw;
  // Typing into an empty text starts a text of the user's own; an open or the clipboard that
  // has just set the source is the text's origin whatever it holds.
  if (!sourceJustSet_ && wasEmpty && !isEmpty && source_.origin != TextOrigin::None) {
    source_ = TextSource{};
  }
  sourceJustSet_ = false;
  NoteSectionsCounted();
  if (!DetailsOpen()) return;
  details_->OnCounted(DetailsState(/*withCurrentText=*/false));
  details_->OnSourceChanged(source_);  // an open ends in a count
}

void MainWindow::NoteCountedBeforeTheText(const core::TextStats& raw, std::u16string_view text) {
  lastCount_ = raw;
  if (!DetailsOpen()) return;
  details::TextState state;
  state.text = text;
  state.counted = &*lastCount_;
  state.options = CountingOptions();  // the caret is at the start of the new text: no selection
  details_->OnCounted(state);  // no revision: the Tag is still the old text's
}

void MainWindow::ForgetTextSource() {
  source_ = TextSource{};
  sourceJustSet_ = false;
  lastCount_.reset();
  NoteSectionsCounted(/*cleared=*/true);
  if (!DetailsOpen()) return;
  details_->OnCounted(DetailsState(/*withCurrentText=*/false));
  details_->OnSourceChanged(source_);
}

void MainWindow::NoteTextFromClipboard() {
  source_ = TextSource{};
  source_.origin = TextOrigin::Clipboard;
  sourceJustSet_ = true;
  if (DetailsOpen()) details_->OnSourceChanged(source_);
}

void MainWindow::SelectionMayHaveChanged() {
  NoteSectionsCaret();
  if (!DetailsOpen()) return;
  // A key-up, a mouse move that selects nothing new: the window shows this selection already,
  // and reading the text for it would be a compare of the whole text on every such message.
  const details::Selection selection = TextSelection();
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
