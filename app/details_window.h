// The details window "Countora 詳細": a modeless window owned by the main window that shows
// the figures of the whole text and of the selection, the characters code page 932 cannot
// hold, and where the text came from, with a way to read the file again in another encoding.
// It works only while it is open: closed, it is hidden and every notice returns at once.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "core/missing_chars.h"
#include "core/text_details.h"
#include "win/gdi.h"
#include "win/window_base.h"

namespace app {

class MainWindow;

// The rows of the two columns, top to bottom.
enum class DetailRow { Characters, Bytes, Lines, Utf8Bytes, Utf16Bytes, FullWidth, HalfWidth, Manuscript };
inline constexpr int kDetailRowCount = 8;

class DetailsWindow : public win::WindowBase {
 public:
  static constexpr wchar_t kClassName[] = L"Countora.Details";

  explicit DetailsWindow(MainWindow& main);
  ~DetailsWindow() override;

  // Shows the window (made the first time, hidden until then) and fills it; `activate` brings
  // it forward with the keyboard, as choosing it does (at start-up the main window keeps it).
  void Open(bool activate = true);
  // Hides it; it keeps its place for the next Open.
  void Close();
  [[nodiscard]] bool IsOpen() const { return open_ && Hwnd() != nullptr; }
  // Outer bounds in screen pixels, where it is or would be.
  [[nodiscard]] RECT Bounds() const;
  void SetBounds(const RECT& bounds);

  // --- Notices from the main window; each returns at once while the window is closed ---
  void OnCounted();                 // the recount has run: the whole text and the selection
  void OnCleared();                 // the Edit menu's Clear: everything blank
  void OnSelectionMayHaveChanged();  // a key, a click, EM_SETSEL: the selection column
  void OnSourceChanged();           // the file line

  // --- What a user sees, for tests ---
  [[nodiscard]] HWND Box(DetailRow row, bool selection) const;
  [[nodiscard]] HWND List() const { return list_; }
  [[nodiscard]] HWND NextButton() const { return next_; }
  [[nodiscard]] HWND Summary() const { return summary_; }
  [[nodiscard]] HWND More() const { return more_; }
  [[nodiscard]] HWND FileLine() const { return fileLine_; }
  [[nodiscard]] HWND Reopen() const { return reopen_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Create();
  void CreateControls();
  HWND AddControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int id);
  void OnSize(int width, int height);
  void OnCommand(int id, int code, HWND control);
  LRESULT OnNotify(const NMHDR& header);
  void OnGetDispInfo(NMLVDISPINFOW& info);

  void RefreshAll();
  void RefreshWhole();
  // The selection column; `textIsCounted` when the text is known to equal the last count's.
  void RefreshSelection(bool force, bool textIsCounted);
  void ShowFigures(bool selection, const core::TextFigures* figures);
  void ShowMissing();
  void SetText(HWND control, const std::wstring& text);

  // The text as it stands, without a copy when it is the last count's.
  [[nodiscard]] std::wstring_view CurrentText(bool textIsCounted);
  void SelectFirstOccurrence(int row);
  void SelectNextOccurrence();
  void SelectInText(std::size_t offset, std::size_t units);
  [[nodiscard]] int ChosenRow() const;
  void ReopenChosen();

  MainWindow& main_;
  bool open_ = false;
  int dpi_ = 96;
  win::FontOwner font_;
  HWND rowLabels_[kDetailRowCount] = {};
  HWND boxes_[2][kDetailRowCount] = {};
  HWND headers_[2] = {};
  HWND summary_ = nullptr;
  HWND list_ = nullptr;
  HWND more_ = nullptr;
  HWND next_ = nullptr;
  HWND fileLine_ = nullptr;
  HWND reopen_ = nullptr;

  core::MissingChars missing_;
  DWORD selStart_ = 0;
  DWORD selEnd_ = 0;
  std::wstring scratch_;      // the text read when it is not the last count's
  std::wstring cellText_;     // the list's cell text, alive until the list has drawn it
};

}  // namespace app
