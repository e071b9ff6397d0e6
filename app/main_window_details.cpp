// The main window's side of the details window: opening it, telling it of counts, selection
// changes and where the text came from, reading a file again in another encoding, and its
// placement in the settings file.
#include "app/details_window.h"
#include "app/main_window.h"
#include "app/ui_texts.h"
#include "settings/ini_file.h"
#include "settings/window_placement.h"
#include "win/each_step.h"

namespace app {
namespace {
// Its keys in the settings section: outer bounds in twips, and whether it was open.
constexpr wchar_t kKeyX[] = L"DetailX";
constexpr wchar_t kKeyY[] = L"DetailY";
constexpr wchar_t kKeyW[] = L"DetailW";
constexpr wchar_t kKeyH[] = L"DetailH";
constexpr wchar_t kKeyOpen[] = L"Detail";
constexpr std::int32_t kNoValue = INT32_MIN;
}  // namespace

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
  const std::wstring section = settings::kSection;
  settings::TwipsBounds bounds;
  bounds.x = settings::fGetIniInt(section, kKeyX, kNoValue, iniPath_);
  bounds.y = settings::fGetIniInt(section, kKeyY, kNoValue, iniPath_);
  bounds.width = settings::fGetIniInt(section, kKeyW, kNoValue, iniPath_);
  bounds.height = settings::fGetIniInt(section, kKeyH, kNoValue, iniPath_);
  const bool placed = bounds.x != kNoValue && bounds.y != kNoValue && bounds.width > 0 &&
                      bounds.height > 0 && bounds.width != kNoValue && bounds.height != kNoValue;
  const bool open = settings::fGetIniInt(section, kKeyOpen, 0, iniPath_) != 0;
  if (!placed && !open) return;
  if (!details_) details_ = std::make_unique<DetailsWindow>(*this);
  // Open at start-up, it appears where it was without taking the keyboard from the text area.
  if (open) details_->Open(/*activate=*/false);
  if (placed && details_->Hwnd() != nullptr) settings::PlaceWindowTwips(details_->Hwnd(), bounds);
}

void MainWindow::SaveDetails() {
  // A window never made this run leaves the keys as they were, and so the file.
  if (!details_ || details_->Hwnd() == nullptr || iniPath_.empty()) return;
  const std::wstring section = settings::kSection;
  const settings::TwipsBounds bounds = settings::WindowBoundsTwips(details_->Hwnd());
  settings::sWriteIni(section, kKeyX, std::to_wstring(bounds.x), iniPath_);
  settings::sWriteIni(section, kKeyY, std::to_wstring(bounds.y), iniPath_);
  settings::sWriteIni(section, kKeyW, std::to_wstring(bounds.width), iniPath_);
  settings::sWriteIni(section, kKeyH, std::to_wstring(bounds.height), iniPath_);
  settings::sWriteIni(section, kKeyOpen, details_->IsOpen() ? L"-1" : L"0", iniPath_);
}

}  // namespace app
