// The kept text's policy: when it is written, what is written, and what the user is told.
#include "app/kept_text.h"

#include <cstdint>
#include <utility>

#include "app/ui_texts.h"
#include "fileio/kept_text_file.h"
#include "fileio/system_error.h"
#include "win/wide.h"
#include "win/window_text.h"

namespace app {

void KeptText::Start(HWND window, std::wstring path) {
  window_ = window;
  path_ = std::move(path);
  writer_.NotifyWhenWritten(window_, kWrittenMessage);
}

void KeptText::Switch(bool on) {
  on_ = on;
  dirty_ = false;
  if (on) return;
  ::KillTimer(window_, kTimerId);
  // A write under way would bring the file back after the delete.
  writer_.CancelAndWait();
  // Every copy of the text goes: a refused file set aside and a write's leftovers hold it too.
  fileio::DeleteKeptText(path_);
  fileio::DeleteKeptText(path_ + L".bad");
  fileio::RemoveLeftoverTemporaries(path_);
}

void KeptText::RemoveLeftovers() {
  if (!path_.empty()) fileio::RemoveLeftoverTemporaries(path_);
}

std::optional<core::KeptFile> KeptText::Read() {
  if (!on_ || path_.empty()) return std::nullopt;
  fileio::KeptRead read = fileio::ReadKeptText(path_);
  if (!read.found) return std::nullopt;
  if (read.notAFile) {
    // A link, a folder or a pipe of that name is left as it is; the user learns why nothing
    // will be kept.
    ShowFailure(fileio::kErrorKeptNotAFile);
    return std::nullopt;
  }
  if (read.file.verdict != core::KeptVerdict::Whole) {
    // Never restored in part: kept aside for the user, and the start goes on with no text.
    fileio::MoveKeptTextAside(path_);
    panel_.SetStatus(texts::kStatusKeptTextRefused);
    return std::nullopt;
  }
  return std::move(read.file);
}

void KeptText::PutBack(const core::KeptPlace& place) {
  // The caret goes to the second end, as the selection was made.
  text_.SetSelection(place.anchor, place.caret);
  HWND edit = text_.hText();
  const auto first = static_cast<long long>(::SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
  ::SendMessageW(edit, EM_LINESCROLL, 0, static_cast<LPARAM>(static_cast<long long>(place.firstVisibleLine) - first));
  text_.TextBoxScroll();
  panel_.SetStatus(texts::kStatusKeptTextRestored);
}

core::KeptPlace KeptText::Place() {
  const details::Selection selection = session_.Selection();
  core::KeptPlace place;
  place.caret = static_cast<std::uint32_t>(selection.caret);
  place.anchor = static_cast<std::uint32_t>(selection.caret == selection.start ? selection.end : selection.start);
  place.firstVisibleLine = static_cast<std::uint32_t>(::SendMessageW(text_.hText(), EM_GETFIRSTVISIBLELINE, 0, 0));
  return place;
}

void KeptText::NoteCounted() {
  HWND edit = text_.hText();
  if (::SendMessageW(edit, EM_GETMODIFY, 0, 0) == 0) return;
  ::SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
  // Edited, the clipboard's text has become the user's.
  fromClipboard_ = false;
  NoteChange(true);
}

void KeptText::NoteChange(bool soon) {
  if (!on_) return;
  dirty_ = true;
  // Each change starts the wait again, so the write comes once the user pauses.
  if (soon && !fromClipboard_) ::SetTimer(window_, kTimerId, kDelayMs, nullptr);
}

void KeptText::NoteClipboardText() {
  // A copied password must not reach the disk: not kept until the user edits it.
  fromClipboard_ = true;
  ::KillTimer(window_, kTimerId);
}

void KeptText::OnTimer() {
  ::KillTimer(window_, kTimerId);
  if (!MayBeKept() || !dirty_) return;
  // The worker writes a copy; the copy is a memory move, the write may take a while.
  std::wstring text;
  text_.ReadText(text);
  if (text.size() > core::kMaxKeptUnits) return;
  writer_.WriteLater(path_, std::move(text), Place());
  dirty_ = false;
}

void KeptText::KeepAtEnd() {
  ::KillTimer(window_, kTimerId);
  if (!MayBeKept() || path_.empty()) return;
  writer_.CancelAndWait();
  // A pause's write that failed leaves the change to this one.
  if (writer_.LastError() != ERROR_SUCCESS) dirty_ = true;
  std::wstring text;
  text_.ReadText(text);
  // An empty text nobody changed has nothing to keep; a cleared one is kept as empty.
  if ((text.empty() && !dirty_) || text.size() > core::kMaxKeptUnits) return;
  // Written whether or not it changed, so the caret and the scroll position are the last ones.
  const fileio::SystemError error = fileio::WriteKeptText(path_, text, Place());
  if (!error) dirty_ = false;
  // The end of a session may be cancelled, and the window then stays: it says so as a pause would.
  OnWritten(error.code);
}

void KeptText::OnWritten(DWORD error) {
  const std::wstring shown = win::WindowText(panel_.Status());
  if (error == ERROR_SUCCESS) {
    if (!failure_.empty() && shown == failure_) panel_.SetStatus(statusBeforeFailure_.c_str());
    failure_.clear();
    return;
  }
  // Switched off since: the write no longer matters.
  if (!on_) return;
  // The text on disk is older than the one shown: the next pause tries again, whether or not
  // the user types.
  dirty_ = true;
  ShowFailure(error);
  if (MayBeKept()) ::SetTimer(window_, kTimerId, kDelayMs, nullptr);
}

void KeptText::ShowFailure(DWORD error) {
  std::wstring reason = error == fileio::kErrorKeptNotAFile ? std::wstring(texts::kKeptTextNotAFile)
                                                            : fileio::MakeSystemError(error).text;
  if (reason.empty()) reason = std::wstring(texts::kErrorNumber) + L" " + std::to_wstring(error);
  const std::wstring shown = win::WindowText(panel_.Status());
  if (failure_.empty() || shown != failure_) statusBeforeFailure_ = shown;
  failure_ = std::wstring(texts::kStatusKeptTextNotWritten) + L" (" + reason + L")";
  panel_.SetStatus(failure_.c_str());
}

}  // namespace app
