// app/ owns the main window: start-up, layout, the result panel, menus and command routing.
// It calls the other Win32 folders and core/; nothing includes app/.
//
// The main window: the text area above, the result panel below, the menu bar, and the
// procedures that tie them together (the recount, the check boxes, the Edit menu).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/count_slot.h"
#include "app/kept_text.h"
#include "app/result_panel.h"
#include "app/text_session.h"
#include "core/limit.h"
#include "core/text_stats.h"
#include "desktop/clipboard_viewer.h"
#include "details/details_host.h"
#include "details/text_source.h"
#include "fileio/kept_text_writer.h"
#include "fileio/system_error.h"
#include "textctl/usr_text_w.h"
#include "win/accelerators.h"
#include "win/window_base.h"

namespace details {
class DetailsWindow;
}
namespace sections {
class SectionsWindow;
struct CountedText;
}

namespace app {

using details::TextOrigin;
using details::TextSource;

class MainWindow : public win::WindowBase, public textctl::TextHost {
 public:
  static constexpr wchar_t kClassName[] = L"Countora.MainWindow";

  MainWindow();
  ~MainWindow() override;

  struct StartOptions {
    std::wstring commandLine;   // the arguments, without the program's own path
    bool quitOnClose = true;    // post WM_QUIT when the window goes (off in tests)
    // The window is shown with showCommand (or the saved window state) and painted after the
    // settings step, so that a long command-line open runs in a window already on the screen.
    bool show = false;
    int showCommand = SW_SHOWNORMAL;
  };
  // Creates the window and its controls and runs the load steps. The window is not shown yet
  // unless the options ask for it.
  bool Create(const StartOptions& options);
  void Show(int showCommand);
  [[nodiscard]] HACCEL Accelerators() const { return accelerators_.Get(); }

  // --- The recount and the counting options ---
  void sCount();
  // The recount after a file has been taken in. Input that came during the load (a click on a
  // menu, keys) waits until the counts of the new text and "counted" are shown.
  void CountAfterLoad();
  void chk_Click(int n);
  // Sets a check box as code does, raising its Click when the state changes.
  void SetCheckValue(int n, int value);
  [[nodiscard]] int CheckValue(int n) const;
  // The four check boxes as the counts apply them: the main count and both details columns.
  [[nodiscard]] core::CountOptions CountingOptions() const;
  // The limit of a count (the Tag of txt(0), txt(1) or txt(2)); empty means no limit.
  void SetLimit(int slot, std::wstring limit);
  [[nodiscard]] const std::wstring& Limit(int slot) const { return limits_[slot]; }

  // --- Files ---
  // The one road of a file into the text area: read, decode (by detection, or with the
  // encoding given), take in and recount.
  void sReadText(const std::wstring& path, core::Encoding encoding = core::Encoding::None);

  // --- Desktop: always on top and clipboard monitoring (main_window_desktop.cpp); each state
  // is its Option menu check mark, which is also what is saved ---
  [[nodiscard]] bool Topmost() const;
  void SetTopmost(bool on);
  [[nodiscard]] bool ClipboardMonitoring() const;
  // Joins or leaves the clipboard viewer chain and shows it in the caption. takeCurrentText:
  // take in the clipboard's present text at once (switching on from the menu does, switching
  // on at start-up does not).
  void SetClipboardMonitoring(bool on, bool takeCurrentText);

  // --- The details window and where the text came from (main_window_details.cpp) ---
  // Opens the details window, or brings it forward.
  void ShowDetails();
  [[nodiscard]] details::DetailsWindow* Details() { return details_.get(); }
  // Tab, Enter and Esc in the open details window, as a dialog takes them; true when taken.
  [[nodiscard]] bool IsDetailsMessage(MSG* msg);
  [[nodiscard]] const TextSource& Source() const { return session_.Source(); }
  // The figures of the last count, every kind counted; none before the first count and after
  // Clear, when the result boxes are blank.
  [[nodiscard]] const std::optional<core::TextStats>& LastCount() const { return session_.LastCount(); }
  // Clipboard monitoring calls this when the clipboard's text has replaced the text area's,
  // before its recount: the details window then names the clipboard as the text's source.
  void NoteTextFromClipboard();

  // --- The 設問 window (main_window_sections.cpp) ---
  void ShowSections();
  [[nodiscard]] sections::SectionsWindow* Sections();
  // Tab, Enter and Esc in the open 設問 window, as a dialog takes them; true when taken.
  [[nodiscard]] bool IsSectionsMessage(MSG* msg);

  // --- The kept text (kept_text.h; the switch and the restore in main_window_keep.cpp) ---
  [[nodiscard]] bool KeepText() const { return kept_.On(); }
  // The switch and its check mark: off deletes the kept file at once; on writes again at the
  // next change.
  void SetKeepText(bool on);
  // The background writes finished so far (tests wait on them).
  [[nodiscard]] const fileio::KeptTextWriter& KeptWriter() const { return kept_.Writer(); }
  static constexpr UINT_PTR kKeepTimerId = KeptText::kTimerId;

  // --- Access for the other parts and for tests ---
  [[nodiscard]] textctl::UsrTextW& txtW() { return txtW_; }
  [[nodiscard]] ResultPanel& Panel() { return panel_; }
  [[nodiscard]] HWND GroupBox() const { return hGroupBox_; }
  [[nodiscard]] HMENU EditMenu() const { return editMenu_; }
  [[nodiscard]] const std::wstring& IniPath() const { return iniPath_; }
  // The kept text's file, in the settings file's folder.
  [[nodiscard]] const std::wstring& KeptTextPath() const { return kept_.Path(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnFinalMessage() override;

  // textctl::TextHost
  void RequestCount() override { sCount(); }
  void ReadTextFile(const std::wstring& path) override { sReadText(path); }
  void TabOut(bool backwards) override;
  void OnTextMouseUp(short button, short shift, float x, float y) override;
  void SelectionMayHaveChanged() override;

 private:
  void Load();
  // Lays the window out, shows it and has it painted on the screen before the next step runs.
  void ShowNow();
  void CreateGroupBox();
  void CreateMenuBar();
  void OnSize(int clientWidth, int clientHeight);
  // The least outer size at which the menu bar keeps one row, one line of text shows and the
  // result panel is whole (pixels).
  [[nodiscard]] SIZE LeastUsableSize() const;
  void OnCommand(int id);
  void OnClose();
  void OnSetFocus();
  // The system colours or high contrast changed while the program runs.
  void OnColoursChanged();
  void mnuEditItem_Click(int index);
  // --- Files (main_window_files.cpp) ---
  void mnuFileItem_Click(int index);
  void OpenFromDialog();
  void SaveReport();
  // The road of a whole text into the text area: the busy cursor and "opening" on the screen,
  // `load` (which shows the counts, then sets the text), then the recount.
  void TakeInWhileBusy(const std::function<void()>& load);
  // Reads and decodes the file, by detection or with the encoding given (None: detection).
  void LoadFile(const std::wstring& path, core::Encoding encoding = core::Encoding::None);
  // Start-up step: opens the first path of the command line when it names a file or folder;
  // true when it did.
  bool fOpenCmdLineFile();
  // A message box naming the file and the system's reason, owned by this window.
  void TellFileError(const wchar_t* what, const std::wstring& path, const fileio::SystemError& error);
  // --- Settings (main_window_settings.cpp) ---
  class SettingsLink;
  void LoadSettings();
  void SaveSettings();
  // Option > 設定: the options dialog, modal, until it is closed.
  void OpenOptions();
  void lb_Click(int slot);
  void txt_Focus(int slot, bool gotFocus);
  void chk_Focus(int n, bool gotFocus);
  // Judges the counts shown against the limits, as a recount does, without recounting.
  void ApplyLimitColours();
  // The status after a count: 「カウント完了」, with the counts over their limits in words.
  void ShowCountedStatus();
  // The limits changed: the boxes and a finished count's status judged again, without a recount.
  void ShowNewLimits();
  // --- The details window (main_window_details.cpp) ---
  class DetailsLink;
  // The details window, made (hidden) the first time it is asked for.
  details::DetailsWindow& DetailsPart();
  [[nodiscard]] bool DetailsOpen() const;
  // What a notice carries; withCurrentText: the text as it stands, else the last count's.
  details::TextState DetailsState(bool withCurrentText);
  details::TextState DetailsState(bool withCurrentText, const details::Selection& selection);
  void NoteCounted(const core::TextStats& raw, bool wasEmpty, bool isEmpty);
  void ForgetTextSource();
  // Start-up step: the details window's format and place, and whether it opens at start.
  void RestoreDetails();
  void OpenDetailsAtStart();
  void SaveDetails();
  // --- The 設問 window (main_window_sections.cpp); each notice returns at once while it is closed ---
  class SectionsLink;
  // The link and the window, made together the first time the window is asked for; ended in
  // main_window_sections.cpp, where their types are known.
  struct SectionsRoom;
  struct SectionsRoomDeleter {
    void operator()(SectionsRoom* room) const;
  };
  sections::SectionsWindow& SectionsPart();
  [[nodiscard]] bool SectionsOpen() const;
  [[nodiscard]] sections::CountedText SectionsText();
  // cleared: the text area has been emptied, its last count's text is gone.
  void NoteSectionsCounted(bool cleared = false);
  void NoteSectionsCaret();
  void RestoreSections();
  void OpenSectionsAtStart();
  void SaveSections();
  // Selects units at offset in the text area and gives it the keyboard: a row chosen in an owned window.
  void SelectInTextArea(std::size_t offset, std::size_t units);
  // The box's colour and tip for its limit; what it is over by, if it is.
  std::optional<core::LimitExcess> ApplyLimitColour(int slot);
  void Recount(bool runQueuedInput);
  // From this length on (UTF-16 units), a recount paints "counting" before it starts.
  static constexpr int kStatusPaintUnits = 4 * 1024 * 1024;
  // The six boxes for a count (every kind counted), the check boxes applied.
  void ShowCounts(const core::TextStats& raw);
  // An opened file's counts (raw: CountText(text), from the opening's own pass), painted before
  // the edit window takes in its text.
  void ShowCountsBeforeTheText(std::u16string_view text, const core::TextStats& raw);
  // Tells the details window of those counts (one notice; the recount after the load follows).
  void NoteCountedBeforeTheText(const core::TextStats& raw, std::u16string_view text);
  // Paints the status line at once, also under Wine, which shows a window's picture only when
  // the thread next looks for messages: a long step after this would otherwise hide it.
  void ShowStatusNow(const wchar_t* text);
  // --- The kept text (main_window_keep.cpp) ---
  // Start-up without a command-line file: the text, its counts, selection and scroll back.
  void RestoreKeptText();
  // --- Desktop (main_window_desktop.cpp) ---
  void mnuOptionItem_Click(int index);
  void mnuHelpItem_Click(int index);
  void OnInitMenuPopup(HMENU menu);
  void InstallClipboardHook();
  // Clipboard text replaces the whole text, with CR LF line breaks, and is counted.
  void TakeClipboardText(std::wstring text);
  // The first closing step: leave the chain (the check mark stays, so it is saved as on) and
  // give the window its own procedure back.
  void CloseClipboardHook();

  textctl::UsrTextW txtW_;
  ResultPanel panel_;
  HWND hGroupBox_ = nullptr;
  HMENU editMenu_ = nullptr;
  HMENU optionMenu_ = nullptr;
  HMENU helpMenu_ = nullptr;
  win::AcceleratorTable accelerators_;
  std::wstring iniPath_;
  std::wstring commandLine_;
  std::wstring limits_[3];
  std::wstring overLimitStatus_;  // the status after a count with counts over; empty when none is
  bool quitOnClose_ = true;
  bool showAtStart_ = false;
  int showCommand_ = SW_SHOWNORMAL;
  int startShowCommand_ = 0;  // the saved window state's show command, or 0 for the caller's
  unsigned recounts_ = 0;  // recounts begun (their reading of the text), for nested ones
  bool busy_ = false;  // a file is being taken in: the cursor says so over the whole window
  HWND lastFocus_ = nullptr;  // borrowed: the child that had the focus when the window was left
  std::unique_ptr<DetailsLink> detailsLink_;  // before the window, so it outlives it
  std::unique_ptr<details::DetailsWindow> details_;  // made when first opened
  bool detailsAtShow_ = false;  // it was open at the last close: it opens when the window shows
  std::unique_ptr<SectionsRoom, SectionsRoomDeleter> sections_;
  bool sectionsAtShow_ = false;
  TextSession session_;  // the text's source, last count and selection
  KeptText kept_;
  // Last, so it goes first: its hook calls into the text area and the recount.
  desktop::ClipboardViewer clipboard_;
};

// Runs pending window messages once, as the recount does before it starts. Without input, the
// keyboard and mouse messages stay queued for later.
void ProcessPendingMessages(bool includeInput = true);

}  // namespace app
