// The details window "Countora 詳細": a modeless window owned by the main window that shows
// the figures of the whole text and of the selection, the characters code page 932 cannot
// hold, and where the text came from, with a way to read the file again in another encoding.
// It works only while it is open: closed, it is hidden and every notice returns at once.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/manuscript_caret.h"
#include "core/line_width.h"
#include "core/manuscript_format.h"
#include "core/missing_chars.h"
#include "core/text_details.h"
#include "details/details_host.h"
#include "details/text_source.h"
#include "win/gdi.h"
#include "win/window_base.h"

namespace details {

// The rows of the two columns, top to bottom.
enum class DetailRow {
  Characters, CharactersWithoutRuby, Graphemes, Bytes, Lines, Utf8Bytes, Utf16Bytes, FullWidth, HalfWidth,
  FullWidthEquivalent, HalfWidthEquivalent, Manuscript
};
inline constexpr int kDetailRowCount = 12;

class DetailsWindow : public win::WindowBase {
 public:
  static constexpr wchar_t kClassName[] = L"Countora.Details";

  explicit DetailsWindow(DetailsHost& host);
  ~DetailsWindow() override;

  // Shows the window (made the first time, hidden until then) filled from what the host
  // says now; `activate` brings it forward with the keyboard, as choosing it does (at
  // start-up the main window keeps it).
  void Open(bool activate = true);
  // Hides it; it keeps its place for the next Open.
  void Close();
  [[nodiscard]] bool IsOpen() const { return open_ && Hwnd() != nullptr; }
  // Outer bounds in screen pixels, where it is or would be.
  [[nodiscard]] RECT Bounds() const;
  void SetBounds(const RECT& bounds);
  // Where it goes when it is made, in place of beside the main window (a restored place).
  void SetFirstBounds(const RECT& bounds);

  // The manuscript rows' page format; a change refills the window.
  [[nodiscard]] const core::ManuscriptFormat& Format() const { return format_; }
  void SetFormat(const core::ManuscriptFormat& format);
  // The widest line in half cells, 0 for none (also while the box holds what is no limit).
  [[nodiscard]] std::int64_t LineWidthLimit() const { return lineLimitHalves_; }
  void SetLineWidthLimit(std::int64_t halves);

  // --- Notices from the main window; each returns at once while the window is closed ---
  // The recount has run (state.counted set), or Clear has emptied everything (null).
  void OnCounted(const TextState& state);
  // A key, a click, a drag, EM_SETSEL: the selection column. state.text is the text as it
  // stands, which may be ahead of the last count.
  void OnSelectionChanged(const TextState& state);
  // Whether the selection column and the caret line show this selection already, so that a
  // notice of it would change nothing (a text changed since is told by OnCounted).
  [[nodiscard]] bool ShowsSelection(const Selection& selection) const {
    return IsOpen() && selectionShown_ && selection == selection_;
  }
  void OnSourceChanged(const TextSource& source);  // the file line

  // --- What a user sees, for tests ---
  [[nodiscard]] HWND Box(DetailRow row, bool selection) const;
  [[nodiscard]] HWND RowLabel(DetailRow row) const { return rowLabels_[static_cast<int>(row)]; }
  [[nodiscard]] HWND FormatBox() const { return formatBox_; }
  [[nodiscard]] HWND CaretLine() const { return caretLine_; }
  [[nodiscard]] HWND List() const { return list_; }
  [[nodiscard]] HWND NextButton() const { return next_; }
  [[nodiscard]] HWND Summary() const { return summary_; }
  [[nodiscard]] HWND More() const { return more_; }
  [[nodiscard]] HWND FileLine() const { return fileLine_; }  // the file's name, or the clipboard
  [[nodiscard]] HWND FileInfo() const { return fileInfo_; }  // detected, decoded with, line breaks
  [[nodiscard]] HWND Reopen() const { return reopen_; }
  [[nodiscard]] HWND LineLimitBox() const { return lineLimitBox_; }
  [[nodiscard]] HWND LineSummary() const { return lineSummary_; }
  [[nodiscard]] HWND LineList() const { return lineList_; }
  [[nodiscard]] HWND LineNextButton() const { return lineNext_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Create();
  void CreateControls();
  // A label that does not show, right before a control, that names it for a screen reader.
  void AddHiddenLabel(const std::wstring& name);
  HWND AddControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int id);
  void OnSize(int width, int height);
  void OnCommand(int id, int code, HWND control);
  LRESULT OnNotify(const NMHDR& header);
  void OnGetDispInfo(NMLVDISPINFOW& info);

  void RefreshWhole(const TextState& state);
  void RefreshSelection(const TextState& state);
  void ShowCaret(const TextState& state);
  [[nodiscard]] bool IndexIsOf(const TextState& state) const;
  void FillFormatBox();
  void OnFormatChosen();
  [[nodiscard]] std::wstring Number(std::int64_t value) const;
  void ReadNumberFormat();
  void ShowFigures(bool selection, const core::TextFigures* figures, const core::CountOptions& options);
  void ShowMissing(bool counted, bool listChanged);
  void SetText(HWND control, const std::wstring& text);

  void SelectFirstOccurrence(int row);
  void SelectNextOccurrence();
  [[nodiscard]] int ChosenRow() const;
  void ReopenChosen();

  // The lines wider than the limit (details_window_lines.cpp), and their controls' ids.
  enum LineControlId : int { kIdLineLimit = 104, kIdLineList = 105, kIdLineNext = 106 };
  void CreateLineControls();
  void OnLineLimitEdited();
  void RefreshWideLines(std::u16string_view text, bool counted);
  LRESULT OnLineListNotify(const NMHDR& header);
  void SelectWideLine(int row);
  void SelectNextWideLine();

  DetailsHost& host_;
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
  HWND fileInfo_ = nullptr;
  HWND reopen_ = nullptr;
  HWND formatBox_ = nullptr;
  HWND caretLine_ = nullptr;
  HWND lineLimitLabel_ = nullptr;
  HWND lineLimitBox_ = nullptr;
  HWND lineSummary_ = nullptr;
  HWND lineList_ = nullptr;
  HWND lineNext_ = nullptr;

  core::ManuscriptFormat format_;
  core::ManuscriptIndex index_;   // the last whole-text pass's, for the caret and the selection
  bool indexed_ = false;          // index_ is of the last count's text
  std::uint64_t indexRevision_ = 0;  // that text's revision; 0: none a notice can name
  std::optional<RECT> firstBounds_;
  // The user's locale's way of writing numbers: its separator and grouping, no decimals.
  std::wstring thousandSeparator_;
  std::wstring decimalSeparator_;
  NUMBERFMTW numberFormat_{};

  std::int64_t lineLimitHalves_ = 0;
  bool lineLimitValid_ = true;          // the box holds a limit, not text that is none
  std::vector<core::WideLine> wideLines_;
  std::vector<std::wstring> wideLineStarts_;  // each one's first characters, as the list shows them
  bool wideLinesCounted_ = false;      // a count was there to list them from
  core::MissingChars missing_;
  Selection selection_;           // the text area's, as the last notice gave it
  bool selectionShown_ = false;   // the selection column shows selection_
  std::wstring cellText_;         // the list's cell text, alive until the list has drawn it
};

}  // namespace details
