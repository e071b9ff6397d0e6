// The main window's side of the details window: opening it, telling it of counts, selection
// changes and where the text came from, reading a file again in another encoding, and its
// placement in the settings file.
#include "app/details_window.h"
#include "app/main_window.h"
#include "app/ui_texts.h"
#include "settings/settings_keys.h"
#include "settings/window_placement.h"
#include "win/each_step.h"

namespace app {

void MainWindow::ShowDetails() {
  if (!details_) details_ = std::make_unique<DetailsWindow>(*this);
  details_->Open();
}

bool MainWindow::IsDetailsMessage(MSG* msg) {
  if (!details_ || !details_->IsOpen()) return false;
  HWND window = details_->Hwnd();
  if (msg->hwnd != window && !::IsChild(window, msg->hwnd)) return false;
  return ::IsDialogMessageW(window, msg) != FALSE;
}

void MainWindow::NoteCounted(const core::TextStats& raw, bool wasEmpty, bool isEmpty) {
  lastCount_ = raw;
  // Typing into an empty text starts a text of the user's own; an open or the clipboard that
  // has just set the source is the text's origin whatever it holds.
  if (!sourceJustSet_ && wasEmpty && !isEmpty && source_.origin != TextOrigin::None) {
    source_ = TextSource{};
    if (details_) details_->OnSourceChanged();
  }
  sourceJustSet_ = false;
  if (details_) details_->OnCounted();
}

void MainWindow::ForgetTextSource() {
  source_ = TextSource{};
  sourceJustSet_ = false;
  lastCount_.reset();
  if (details_) details_->OnCleared();
}

void MainWindow::NoteTextFromClipboard() {
  source_ = TextSource{};
  source_.origin = TextOrigin::Clipboard;
  sourceJustSet_ = true;
  if (details_) details_->OnSourceChanged();
}

void MainWindow::SelectionMayHaveChanged() {
  if (details_) details_->OnSelectionMayHaveChanged();
}

void MainWindow::ReopenAs(core::Encoding encoding) {
  if (source_.origin != TextOrigin::File) return;
  const std::wstring path = source_.path;  // a copy: the open replaces the source
  sReadText(path, encoding);
}

void MainWindow::RestoreDetails() {
  if (iniPath_.empty()) return;
  namespace keys = settings::keys;
  const auto x = settings::ReadInt(keys::kDetailX, iniPath_);
  const auto y = settings::ReadInt(keys::kDetailY, iniPath_);
  const auto width = settings::ReadInt(keys::kDetailW, iniPath_);
  const auto height = settings::ReadInt(keys::kDetailH, iniPath_);
  const bool placed = x && y && width && height;
  settings::TwipsBounds bounds;
  if (placed) bounds = settings::TwipsBounds{*x, *y, *width, *height};
  const bool open = settings::ReadOnOff(keys::kDetail, iniPath_);
  if (!placed && !open) return;
  if (!details_) details_ = std::make_unique<DetailsWindow>(*this);
  // Open at start-up, it appears where it was without taking the keyboard from the text area.
  if (open) details_->Open(/*activate=*/false);
  if (placed && details_->Hwnd() != nullptr) settings::PlaceWindowTwips(details_->Hwnd(), bounds);
}

void MainWindow::SaveDetails() {
  // A window never made this run leaves the keys as they were, and so the file.
  if (!details_ || details_->Hwnd() == nullptr || iniPath_.empty()) return;
  namespace keys = settings::keys;
  const settings::TwipsBounds bounds = settings::WindowBoundsTwips(details_->Hwnd());
  settings::WriteInt(keys::kDetailX, bounds.x, iniPath_);
  settings::WriteInt(keys::kDetailY, bounds.y, iniPath_);
  settings::WriteInt(keys::kDetailW, bounds.width, iniPath_);
  settings::WriteInt(keys::kDetailH, bounds.height, iniPath_);
  settings::WriteOnOff(keys::kDetail, details_->IsOpen(), iniPath_);
}

}  // namespace app
