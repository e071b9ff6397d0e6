// The File menu and the roads of a file into the text area: the open dialog, a dropped file
// and the command line all end in sReadText, which (as the kept text's restore does) takes the
// text in while busy, its counts shown first; the save dialog writes the count report.
#include <shlwapi.h>

#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/menu_ids.h"
#include "app/ui_texts.h"
#include "core/command_line.h"
#include "core/count_report.h"
#include "core/decode.h"
#include "core/text_open.h"
#include "core/texts_ja.h"
#include "fileio/file_dialogs.h"
#include "fileio/file_reader.h"
#include "fileio/message_box.h"
#include "fileio/report_writer.h"
#include "win/each_step.h"
#include "win/wide.h"

namespace app {
namespace {

// A description and its pattern, joined by the NUL the dialogs expect between them.
std::wstring FilterPair(std::u16string_view description, std::u16string_view pattern) {
  return std::wstring(win::AsWide(description)) + L'\0' + std::wstring(win::AsWide(pattern));
}

// A path that names nothing any more (the file went between its choice and its opening) is
// passed over silently, as every other path that does not exist is; the text area keeps its text.
bool NamesNothing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

}  // namespace

void MainWindow::mnuFileItem_Click(int index) {
  switch (index) {
    case kFileOpen:
      win::RunStep(L"open", [this] { OpenFromDialog(); });
      break;
    case kFileSave:
      win::RunStep(L"save", [this] { SaveReport(); });
      break;
    case kFileExit:
      ::SendMessageW(Hwnd(), WM_CLOSE, 0, 0);
      break;
    default:
      break;
  }
}

void MainWindow::OpenFromDialog() {
  const std::wstring path = fileio::fOpenFileDialog(
      Hwnd(), std::wstring(win::AsWide(core::texts::kOpenDialogTitle)),
      FilterPair(core::texts::kOpenFilterDescription, core::texts::kOpenFilterPattern), 1, std::wstring());
  if (path.empty()) return;  // cancelled: nothing changes
  sReadText(path);
}

void MainWindow::SaveReport() {
  const std::wstring filter =
      FilterPair(core::texts::kSaveFilterDescription, core::texts::kSaveFilterPattern);
  int filterIndex = 1;
  const std::wstring path = fileio::fSaveFileDialog(Hwnd(), std::wstring(),
                                                    std::wstring(win::AsWide(core::texts::kSaveDialogTitle)),
                                                    filter, filterIndex, std::wstring());
  if (path.empty()) return;

  // The boxes as they show now; saving neither recounts nor changes what is shown.
  core::ReportFields fields;
  fields.characters = win::ToU16(panel_.BoxText(kSlotCharacters));
  fields.bytes = win::ToU16(panel_.BoxText(kSlotBytes));
  fields.lines = win::ToU16(panel_.BoxText(kSlotLines));
  fields.halfWidthSpaces = win::ToU16(panel_.BoxText(kSlotHalfWidthSpaces));
  fields.fullWidthSpaces = win::ToU16(panel_.BoxText(kSlotFullWidthSpaces));
  fields.tabs = win::ToU16(panel_.BoxText(kSlotTabs));
  const std::wstring text = txtW_.Text();
  const std::string bytes = core::EncodeUtf8(core::BuildCountReport(fields, win::AsU16(text)));
  if (const fileio::SystemError error = fileio::WriteFileReplacing(path, bytes)) {
    TellFileError(texts::kCannotWriteReport, path, error);
  }
}

void MainWindow::sReadText(const std::wstring& path, core::Encoding encoding) {
  TakeInWhileBusy([&] { win::RunStep(L"read file", [&] { LoadFile(path, encoding); }); });
}

void MainWindow::TakeInWhileBusy(const std::function<void()>& load) {
  // Taking in a long text blocks the window for a while: the cursor says so, and the status is
  // on the screen before the wait starts.
  const bool wasBusy = std::exchange(busy_, true);
  const HCURSOR previousCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
  win::RunStep(L"opening status", [this] { ShowStatusNow(texts::kStatusOpening); });
  load();
  // Whatever became of the text, the whole text is counted again.
  win::RunStep(L"count", [this] { CountAfterLoad(); });
  busy_ = wasBusy;
  if (!busy_) ::SetCursor(previousCursor);
}

void MainWindow::LoadFile(const std::wstring& path, core::Encoding encoding) {
  fileio::ReadResult read = fileio::ReadFileBytes(fileio::fShortPath(path));
  if (read.error) {
    if (!NamesNothing(read.error.code)) TellFileError(texts::kCannotReadFile, path, read.error);
    return;
  }
  core::OpenedText opened;
  try {
    // The bytes are handed over and freed once decoded. An empty file empties the text area:
    // opening always replaces the whole text, and an empty file's text is empty.
    opened = encoding == core::Encoding::None ? core::DecodeOpenedBuffer(std::move(read.bytes))
                                              : core::DecodeOpenedBufferAs(std::move(read.bytes), encoding);
  } catch (const std::bad_alloc&) {
    TellFileError(texts::kCannotReadFile, path, fileio::MakeSystemError(ERROR_NOT_ENOUGH_MEMORY));
    return;
  }
  session_.SetSource(TextSource{TextOrigin::File, path, opened.detected, opened.used, opened.lineBreaks});
  kept_.NoteUsersText();
  win::RunStep(L"counts before the text", [&] { ShowCountsBeforeTheText(opened.text, opened.stats); });
  txtW_.SetTerminatedText(win::AsWide(opened.text).data());
  kept_.NoteChange(/*soon=*/false);
}

bool MainWindow::fOpenCmdLineFile() {
  const std::vector<std::u16string> pieces = core::SplitCmdLine(win::AsU16(commandLine_));
  if (pieces.empty()) return false;
  // Only the first path is opened; one that names no file or folder is ignored.
  const std::wstring path = win::ToWide(pieces.front());
  if (!::PathFileExistsW(path.c_str())) return false;
  sReadText(path);
  return true;
}

void MainWindow::TellFileError(const wchar_t* what, const std::wstring& path,
                               const fileio::SystemError& error) {
  std::wstring reason = error.text;
  if (error.code == ERROR_FILE_TOO_LARGE) {
    reason = std::wstring(texts::kFileTooLarge) + std::to_wstring(fileio::kMaxFileBytes >> 20) +
             texts::kFileTooLargeUnit;
  }
  std::wstring message = std::wstring(what) + L"\r\n" + path + L"\r\n\r\n";
  if (!reason.empty()) message += reason + L" ";
  message += L"(" + std::wstring(texts::kErrorNumber) + L" " + std::to_wstring(error.code) + L")";
  fileio::ShowMessage(Hwnd(), message, texts::kAppTitle, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace app
