// The kept text: what the user typed, pasted, dropped or opened, written to text.kept beside
// setting.ini on every end and about 2 s after the last change, and restored at the next
// start. Text that clipboard monitoring put in the text area is not the user's until edited,
// and nothing is written while the switch is off. A write that fails is said in the status
// line and tried again at the next pause. The main window hands it its timer and its writer's
// notices, and takes a restored text in.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "app/result_panel.h"
#include "app/text_session.h"
#include "core/kept_text.h"
#include "fileio/kept_text_writer.h"
#include "textctl/usr_text_w.h"

namespace app {

class KeptText {
 public:
  static constexpr UINT_PTR kTimerId = 0x4B54;
  static constexpr UINT kDelayMs = 2000;
  // The writer's notice of a write done: wParam is its error code.
  static constexpr UINT kWrittenMessage = WM_APP + 0x4B;

  KeptText(textctl::UsrTextW& text, TextSession& session, ResultPanel& panel)
      : text_(text), session_(session), panel_(panel) {}
  KeptText(const KeptText&) = delete;
  KeptText& operator=(const KeptText&) = delete;

  // Start-up: the window that gets the timer and the writer's notices, and the file.
  void Start(HWND window, std::wstring path);
  // Start-up: the switch as saved, with no other effect.
  void TakeSavedSwitch(bool on) { on_ = on; }
  [[nodiscard]] bool On() const { return on_; }
  // The user's switch: off deletes every copy of the text at once; on writes again at the
  // next change.
  void Switch(bool on);
  [[nodiscard]] const std::wstring& Path() const { return path_; }
  // The background writes finished so far (tests wait on them).
  [[nodiscard]] const fileio::KeptTextWriter& Writer() const { return writer_; }

  // Every start: the temporaries of writes that were killed hold the text too.
  void RemoveLeftovers();
  // Start-up restore: the whole text to take in, or none. A torn or foreign file is moved
  // aside, and one that is no regular file left alone; the status says which.
  [[nodiscard]] std::optional<core::KeptFile> Read();
  // Once the restored text is in and counted: its selection and scroll back, and the status.
  void PutBack(const core::KeptPlace& place);

  // After each count: a change by the user (the edit window's modified flag) is kept.
  void NoteCounted();
  // A change that is kept. soon: typing, Clear (written after the pause); an open waits for
  // the next change or the end, as its file is on disk.
  void NoteChange(bool soon);
  // The text is now the user's (an open, Clear), or the clipboard's (kept once edited).
  void NoteUsersText() { fromClipboard_ = false; }
  void NoteClipboardText();
  void OnTimer();
  // A write done: a failure is said and tried again at the next pause; the first success
  // after it puts back what the status said before.
  void OnWritten(DWORD error);
  // Every end (closing, the end of the session): the text written now, on this thread.
  void KeepAtEnd();

 private:
  [[nodiscard]] bool MayBeKept() const { return on_ && !fromClipboard_; }
  [[nodiscard]] core::KeptPlace Place();
  void ShowFailure(DWORD error);

  textctl::UsrTextW& text_;
  TextSession& session_;
  ResultPanel& panel_;
  HWND window_ = nullptr;  // borrowed: the main window
  std::wstring path_;
  bool on_ = false;
  bool dirty_ = false;          // changed since the last write
  bool fromClipboard_ = false;  // clipboard monitoring put the text there; not the user's yet
  std::wstring failure_;              // the status that tells of a failed write, while it shows
  std::wstring statusBeforeFailure_;  // what the status said before it
  // Last, so that its thread has ended before the rest goes.
  fileio::KeptTextWriter writer_;
};

}  // namespace app
