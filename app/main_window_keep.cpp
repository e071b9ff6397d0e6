// The kept text: what the user typed, pasted, dropped or opened, written to text.kept beside
// setting.ini on every end and about 2 s after the last change, and restored at the next
// start. Text that clipboard monitoring put in the text area is not the user's until edited,
// and nothing is written while the Option menu's switch is off.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "app/ui_texts.h"
#include "core/text_stats.h"
#include "fileio/kept_text_file.h"
#include "settings/settings_keys.h"
#include "win/each_step.h"
#include "win/wide.h"
#include "win/window_text.h"

namespace app {
namespace {

core::KeptPlace PlaceOf(textctl::UsrTextW& text) {
  const textctl::UsrTextW::SelectionEnds ends = text.Selection();
  core::KeptPlace place;
  place.anchor = ends.anchor;
  place.caret = ends.caret;
  place.firstVisibleLine = static_cast<std::uint32_t>(::SendMessageW(text.hText(), EM_GETFIRSTVISIBLELINE, 0, 0));
  return place;
}

}  // namespace

bool MainWindow::KeepText() const {
  return (::GetMenuState(optionMenu_, kOptionItemBase + kOptionKeepText, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void MainWindow::SetKeepText(bool on) {
  ::CheckMenuItem(optionMenu_, kOptionItemBase + kOptionKeepText, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
  // Written at once, not at closing: a text the user wants gone must stay gone after a crash.
  settings::WriteOnOff(settings::keys::kKeepText, on, iniPath_);
  keptDirty_ = false;
  if (on) return;
  ::KillTimer(Hwnd(), kKeepTimerId);
  // A write under way would bring the file back after the delete.
  keptWriter_.CancelAndWait();
  // Every copy of the text goes: a refused file set aside and a write's leftovers hold it too.
  fileio::DeleteKeptText(keptTextPath_);
  fileio::DeleteKeptText(keptTextPath_ + L".bad");
  fileio::RemoveLeftoverTemporaries(keptTextPath_);
}

void MainWindow::LoadKeepTextSetting() {
  keptWriter_.NotifyWhenWritten(Hwnd(), kKeptWrittenMessage);
  const bool on = settings::ReadOnOff(settings::keys::kKeepText, iniPath_);
  ::CheckMenuItem(optionMenu_, kOptionItemBase + kOptionKeepText, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void MainWindow::RestoreKeptText() {
  if (!KeepText() || keptTextPath_.empty()) return;
  fileio::KeptRead read = fileio::ReadKeptText(keptTextPath_);
  if (!read.found) return;
  if (read.notAFile) {
    // A link, a folder or a pipe of that name is left as it is; the user learns why nothing
    // will be kept.
    ShowKeptFailure(fileio::kErrorKeptNotAFile);
    return;
  }
  if (read.file.verdict != core::KeptVerdict::Whole) {
    // Never restored in part: kept aside for the user, and the start goes on with no text.
    fileio::MoveKeptTextAside(keptTextPath_);
    panel_.SetStatus(texts::kStatusKeptTextRefused);
    return;
  }
  // An open's road: under Wine the edit window takes seconds over a long text, and its counts
  // are on the screen before it.
  TakeInWhileBusy([&] {
    win::RunStep(L"counts before the text",
                 [&] { ShowCountsBeforeTheText(read.file.text, core::CountText(read.file.text)); });
    txtW_.SetText(win::AsWide(read.file.text));
  });
  read.file.text = std::u16string();
  HWND edit = txtW_.hText();
  const core::KeptPlace& place = read.file.place;
  // The caret goes to the second end, as the selection was made.
  txtW_.SetSelection(place.anchor, place.caret);
  const auto first = static_cast<long long>(::SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  ::SendMessageW(edit, EM_LINESCROLL, 0, static_cast<LPARAM>(static_cast<long long>(place.firstVisibleLine) - first));
  txtW_.TextBoxScroll();
  panel_.SetStatus(texts::kStatusKeptTextRestored);
}

void MainWindow::NoteCountedText() {
  HWND edit = txtW_.hText();
  if (::SendMessageW(edit, EM_GETMODIFY, 0, 0) == 0) return;
  ::SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
  // Edited, the clipboard's text has become the user's.
  textFromClipboard_ = false;
  NoteKeptChange(true);
}

void MainWindow::NoteKeptChange(bool soon) {
  if (!KeepText()) return;
  keptDirty_ = true;
  // Each change starts the wait again, so the write comes once the user pauses.
  if (soon && !textFromClipboard_) ::SetTimer(Hwnd(), kKeepTimerId, kKeepDelayMs, nullptr);
}

void MainWindow::OnKeepTimer() {
  ::KillTimer(Hwnd(), kKeepTimerId);
  if (!TextMayBeKept() || !keptDirty_) return;
  // The worker writes a copy; the copy is a memory move, the write may take a while.
  std::wstring text;
  txtW_.ReadText(text);
  if (text.size() > core::kMaxKeptUnits) return;
  keptWriter_.WriteLater(keptTextPath_, std::move(text), PlaceOf(txtW_));
  keptDirty_ = false;
}

void MainWindow::KeepTextAtEnd() {
  ::KillTimer(Hwnd(), kKeepTimerId);
  if (!TextMayBeKept() || keptTextPath_.empty()) return;
  keptWriter_.CancelAndWait();
  // A pause's write that failed leaves the change to this one.
  if (keptWriter_.LastError() != ERROR_SUCCESS) keptDirty_ = true;
  std::wstring text;
  txtW_.ReadText(text);
  // An empty text nobody changed has nothing to keep; a cleared one is kept as empty.
  if ((text.empty() && !keptDirty_) || text.size() > core::kMaxKeptUnits) return;
  // Written whether or not it changed, so the caret and the scroll position are the last ones.
  const fileio::SystemError error = fileio::WriteKeptText(keptTextPath_, text, PlaceOf(txtW_));
  if (!error) keptDirty_ = false;
  // The end of a session may be cancelled, and the window then stays: it says so as a pause would.
  OnKeptWritten(error.code);
}

void MainWindow::OnKeptWritten(DWORD error) {
  const std::wstring shown = win::WindowText(panel_.Status());
  if (error == ERROR_SUCCESS) {
    if (!keptFailure_.empty() && shown == keptFailure_) panel_.SetStatus(statusBeforeFailure_.c_str());
    keptFailure_.clear();
    return;
  }
  // Switched off since: the write no longer matters.
  if (!KeepText()) return;
  // The text on disk is older than the one shown: the next pause tries again, whether or not
  // the user types.
  keptDirty_ = true;
  ShowKeptFailure(error);
  if (TextMayBeKept()) ::SetTimer(Hwnd(), kKeepTimerId, kKeepDelayMs, nullptr);
}

void MainWindow::ShowKeptFailure(DWORD error) {
  std::wstring reason = error == fileio::kErrorKeptNotAFile ? std::wstring(texts::kKeptTextNotAFile)
                                                            : fileio::MakeSystemError(error).text;
  if (reason.empty()) reason = std::wstring(texts::kErrorNumber) + L" " + std::to_wstring(error);
  const std::wstring shown = win::WindowText(panel_.Status());
  if (keptFailure_.empty() || shown != keptFailure_) statusBeforeFailure_ = shown;
  keptFailure_ = std::wstring(texts::kStatusKeptTextNotWritten) + L" (" + reason + L")";
  panel_.SetStatus(keptFailure_.c_str());
}

}  // namespace app
