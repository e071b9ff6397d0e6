// The 設問 window "Countora 設問": a modeless window owned by the main window that lists the
// answers of the text, each with its count against the limit its heading states. It works
// only while it is open: closed, it is hidden and every notice returns at once.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

#include "core/sections.h"
#include "sections/sections_host.h"
#include "sections/sections_rows.h"
#include "win/gdi.h"
#include "win/window_base.h"

namespace sections {

class SectionsWindow : public win::WindowBase {
 public:
  static constexpr wchar_t kClassName[] = L"Countora.Sections";
  enum Column : int { kTitle, kCharacters, kLimit, kRatio, kVerdict, kColumnCount };

  explicit SectionsWindow(SectionsHost& host);
  ~SectionsWindow() override;

  // Shows the window (made the first time) filled from what the host says now; `activate`
  // brings it forward with the keyboard, as choosing it does (at start-up the main window keeps it).
  void Open(bool activate = true);
  // Hides it; it keeps its place for the next Open.
  void Close();
  [[nodiscard]] bool IsOpen() const { return open_ && Hwnd() != nullptr; }
  [[nodiscard]] RECT Bounds() const;
  // Where it goes when it is made, in place of beside the main window (a restored place).
  void SetFirstBounds(const RECT& bounds);
  // The 以内 thresholds; a change judges the answers again.
  void SetThresholds(const core::SectionThresholds& thresholds);

  // --- Notices from the main window; each returns at once while the window is closed ---
  // The recount has run: the answers are read again; only rows that changed are drawn again.
  void OnCounted(const CountedText& counted);
  // The caret moved: the row of its answer is selected.
  void OnCaretMoved(std::size_t caret);

  // --- What a user sees, for tests ---
  [[nodiscard]] HWND List() const { return list_; }
  [[nodiscard]] HWND Summary() const { return summary_; }
  // Rows drawn again since it was made (all rows when their number changed), for tests and the benchmark.
  [[nodiscard]] int RowsRedrawn() const { return rowsRedrawn_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool Create();
  void CreateControls();
  void OnSize(int width, int height);
  void OnCommand(int id);
  void OnColourChange();
  LRESULT OnNotify(const NMHDR& header);
  void OnGetDispInfo(NMLVDISPINFOW& info);
  LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) const;
  void ShowSummary();
  void SelectRow(int row);
  void SelectBody(int row);
  [[nodiscard]] int ChosenRow() const;

  SectionsHost& host_;
  bool open_ = false;
  int dpi_ = 96;
  win::FontOwner font_;
  HWND list_ = nullptr;
  HWND summary_ = nullptr;
  std::optional<RECT> firstBounds_;
  core::SectionThresholds thresholds_;
  SectionRows rows_;
  int caretRow_ = -1;           // the row the caret's answer was last selected as
  int rowsRedrawn_ = 0;
  std::wstring cellText_;       // the list's cell text, alive until the list has drawn it
};

}  // namespace sections
