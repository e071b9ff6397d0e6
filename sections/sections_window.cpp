// The 設問 window's creation, layout, list and messages.
#include "sections/sections_window.h"

#include <commctrl.h>

#include "sections/sections_texts.h"
#include "win/colours.h"
#include "win/list_view.h"
#include "win/make_child.h"
#include "win/owned_window.h"
#include "win/screen_dpi.h"
#include "win/ui_font.h"

namespace sections {
namespace {

constexpr int kIdList = 100;

// Layout in pixels at 96 dots per inch, scaled to the screen.
constexpr int kMargin = 8;
constexpr int kSummaryHeight = 20;
constexpr int kWidth = 520;
constexpr int kHeight = 300;
constexpr int kMinWidth = 300;
constexpr int kMinHeight = 160;
// In column order. The title's width serves only until the first OnSize, which works it out from
// the space left.
constexpr int kColumnWidths[SectionsWindow::kColumnCount] = {230, 60, 100, 50, 70};
constexpr int kMinTitleWidth = 80;

}  // namespace

SectionsWindow::SectionsWindow(SectionsHost& host) : host_(host) {}

SectionsWindow::~SectionsWindow() = default;

bool SectionsWindow::Create() {
  if (!RegisterWindowClass(win::OwnedWindowClass(kClassName))) return false;
  // Set before the window is created, since WM_GETMINMAXINFO and WM_SIZE can arrive during
  // creation and their handlers scale by it.
  dpi_ = win::ScreenDpi(host_.OwnerWindow()).y;
  // Beside the main window, on the side of its screen with room, unless a place was restored.
  const RECT placed = win::FirstOwnedBounds(host_.OwnerWindow(), win::DpiScale(kWidth, dpi_),
                                            win::DpiScale(kHeight, dpi_), firstBounds_);
  // Owned from its creation: above the main window, minimised with it, no taskbar button.
  if (CreateOwnWindow(0, kClassName, texts::kSectionsTitle,
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                      placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                      host_.OwnerWindow(), nullptr) == nullptr) {
    return false;
  }
  // The font comes before the controls, which are handed its handle as they are made.
  font_ = win::MakeUiFont(dpi_);
  CreateControls();
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  // A WM_SIZE sent during creation came before the list and the summary existed, so they are laid
  // out here for the first time.
  OnSize(client.right, client.bottom);
  return true;
}

void SectionsWindow::CreateControls() {
  // With LVS_OWNERDATA the list stores no texts: OnCounted tells it how many rows there are, and
  // it asks for each cell through LVN_GETDISPINFOW as it draws. LVS_SHOWSELALWAYS keeps the
  // caret's row marked while the keyboard is in the main window.
  list_ = win::MakeChild(Hwnd(), win::ChildArgs(WC_LISTVIEWW)
                                     .Text(texts::kListName)
                                     .ExStyle(WS_EX_CLIENTEDGE)
                                     .Style(WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                            LVS_OWNERDATA)
                                     .Id(kIdList)
                                     .Font(font_.Get()));
  summary_ = win::MakeChild(Hwnd(), win::ChildArgs(L"Static")
                                        .Text(texts::kNoAnswers)
                                        .Style(SS_LEFT | SS_NOPREFIX)
                                        .Font(font_.Get()));
  win::ListView list(list_);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (int c = 0; c < kColumnCount; ++c) {
    const bool figure = c == kCharacters || c == kRatio;
    list.InsertColumn(c, texts::kColumns[c], win::DpiScale(kColumnWidths[c], dpi_),
                      figure ? LVCFMT_RIGHT : LVCFMT_LEFT);
  }
}

void SectionsWindow::OnSize(int width, int height) {
  auto px = [this](int v) { return win::DpiScale(v, dpi_); };
  const int margin = px(kMargin);
  const int summaryHeight = px(kSummaryHeight);
  // Three margins: above the list, between it and the summary, and below the summary. At 96 dpi a
  // client height of 300 leaves 300 - 24 - 20 = 256. A very low window makes this negative, so the
  // move below stops at 0.
  const int listHeight = height - 3 * margin - summaryHeight;
  const int listWidth = width - 2 * margin;
  ::MoveWindow(list_, margin, margin, listWidth, listHeight > 0 ? listHeight : 0, TRUE);
  // The title takes the width the figures leave, so that the verdict is always in sight.
  int figures = ::GetSystemMetrics(SM_CXVSCROLL) + px(4);
  for (int c = kCharacters; c < kColumnCount; ++c) figures += px(kColumnWidths[c]);
  // At 96 dpi with a 17-pixel scroll bar, the figures need 17 + 4 + 280 = 301, so a list 504 wide
  // gives the title 203. A list 350 wide would leave 49, so the title keeps its 80 and the columns
  // run wider than the list.
  const int titleWidth = listWidth - figures > px(kMinTitleWidth) ? listWidth - figures : px(kMinTitleWidth);
  ::SendMessageW(list_, LVM_SETCOLUMNWIDTH, kTitle, MAKELPARAM(titleWidth, 0));
  ::MoveWindow(summary_, margin, height - margin - summaryHeight, width - 2 * margin, summaryHeight, TRUE);
}

LRESULT SectionsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // These limits are for the whole window, frame and caption included, not for the client area
      // OnSize divides.
      info->ptMinTrackSize.x = win::DpiScale(kMinWidth, dpi_);
      info->ptMinTrackSize.y = win::DpiScale(kMinHeight, dpi_);
      return 0;
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<NMHDR*>(lParam));
    // Handled here because the default would destroy the window. Close only hides it, so the
    // controls and the place are still there for the next Open.
    case WM_CLOSE:
      Close();
      return 0;
    default:
      // The message still goes on to the default handling after the colours are renewed.
      if (win::IsColourChange(message, wParam, lParam)) OnColourChange();
      return DefaultProc(message, wParam, lParam);
  }
}

void SectionsWindow::OnColourChange() {
  win::PassColourChange(Hwnd());
  win::RecolourList(list_);
  ::InvalidateRect(Hwnd(), nullptr, TRUE);
}

void SectionsWindow::OnCommand(int id) {
  switch (id) {
    case IDOK:  // Enter, where the message loop treats the window as a dialog
      // IDOK arrives whichever control has the keyboard, so the focus is checked before the chosen
      // row is acted on.
      if (::GetFocus() == list_) SelectBody(ChosenRow());
      break;
    case IDCANCEL:
      Close();
      break;
    default:
      break;
  }
}

LRESULT SectionsWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom != list_) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW:
      OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
      return 0;
    case NM_CUSTOMDRAW:
      return OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
    // A double click on the empty part of the list carries item -1 and selects nothing.
    case NM_DBLCLK: {
      const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
      if (activate.iItem >= 0) SelectBody(activate.iItem);
      return 0;
    }
    // Enter as the list itself reports it, when no dialog handling has turned the key into IDOK.
    case NM_RETURN:
      SelectBody(ChosenRow());
      return 0;
    default:
      return 0;
  }
}

// The row is checked against rows_ because OnCounted updates the rows before it gives the list
// their new number, so the list may still ask for a row that is gone.
void SectionsWindow::OnGetDispInfo(NMLVDISPINFOW& info) {
  if ((info.item.mask & LVIF_TEXT) == 0 || info.item.iItem < 0 || info.item.iItem >= rows_.Count()) return;
  // Held in a member because the list reads the text through the pointer after this handler has
  // returned. The next request overwrites it.
  cellText_ = rows_.CellText(info.item.iItem, info.item.iSubItem);
  info.item.pszText = cellText_.data();
}

// Custom drawing goes in two steps: the answer to CDDS_PREPAINT asks for a notice per row, and
// without it the row stage never comes. There, rows over or under their limit get their own
// colours and the others keep the list's.
LRESULT SectionsWindow::OnCustomDraw(NMLVCUSTOMDRAW& draw) const {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      const int row = static_cast<int>(draw.nmcd.dwItemSpec);
      if (row < 0 || row >= rows_.Count()) return CDRF_DODEFAULT;
      const core::SectionVerdict verdict = rows_.Row(row).figures.verdict;
      const bool over = core::IsOverVerdict(verdict);
      if (!over && !core::IsUnderVerdict(verdict)) return CDRF_DODEFAULT;
      const win::Colours colours = win::ColoursOf(over ? win::Paint::OverRow : win::Paint::ShortRow);
      draw.clrText = colours.text;
      draw.clrTextBk = colours.back;
      // This answer makes the list take up the colours just set in `draw`.
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

// The window is created on the first call and reused afterwards. Opening one that is already open
// reads nothing again and only shows it.
void SectionsWindow::Open(bool activate) {
  if (Hwnd() == nullptr && !Create()) return;
  const bool wasOpen = open_;
  // Set before OnCounted is called below, which returns at once for a closed window.
  open_ = true;
  if (!wasOpen) {
    // Closed, it heard nothing: every row is read again.
    rows_.Clear();
    caretRow_ = -1;
    OnCounted(host_.CurrentText());
  }
  win::ShowOwned(Hwnd(), activate);
}

void SectionsWindow::Close() {
  open_ = false;
  win::HideOwned(Hwnd(), host_.OwnerWindow());
}

RECT SectionsWindow::Bounds() const {
  return win::OwnedBounds(Hwnd());
}

// The bounds are kept for Create, which places a window not made yet; the move is for one that
// already exists.
void SectionsWindow::SetFirstBounds(const RECT& bounds) {
  firstBounds_ = bounds;
  win::MoveOwned(Hwnd(), bounds);
}

void SectionsWindow::SetThresholds(const core::SectionThresholds& thresholds) {
  thresholds_ = thresholds;
  // New thresholds can change verdicts without any change in the text, so the rows are measured
  // again. A closed window needs nothing, as Open reads everything afresh.
  if (IsOpen()) OnCounted(host_.CurrentText());
}

// Takes each new count: the rows are updated first, then the list redraws what differs, and the
// summary and the selected row follow. `counted.text` is borrowed, so nothing here keeps it.
void SectionsWindow::OnCounted(const CountedText& counted) {
  if (!IsOpen()) return;
  const std::vector<SectionRows::Span> changed = rows_.Update(counted.text, counted.options, thresholds_);
  win::ListView list(list_);
  if (list.ItemCount() != rows_.Count()) {
    // Rows came or went: the list is drawn anew (the rows below moved anyway).
    list.SetItemCount(rows_.Count(), LVSICF_NOSCROLL);
    rowsRedrawn_ += rows_.Count();
  } else {
    for (const SectionRows::Span& span : changed) {
      ::SendMessageW(list_, LVM_REDRAWITEMS, static_cast<WPARAM>(span.first), static_cast<LPARAM>(span.last));
      // Both ends of a span are included: {1, 2} and {4, 4} add 2 and 1.
      rowsRedrawn_ += span.last - span.first + 1;
    }
  }
  ShowSummary();
  // RowAt returns -1 at the lowest, so -2 never equals its result and OnCaretMoved cannot leave
  // early.
  caretRow_ = -2;  // the rows may have moved under the caret: select its row again
  OnCaretMoved(counted.caret);
}

void SectionsWindow::OnCaretMoved(std::size_t caret) {
  if (!IsOpen()) return;
  const int row = rows_.RowAt(caret);
  // While the caret stays within one answer the selection is not touched, so a row the user picked
  // in the list stays picked.
  if (row == caretRow_) return;
  caretRow_ = row;
  SelectRow(row);
}

// Moves the selection to `row`, clearing the old one first. With -1, for a caret before the first
// answer, nothing stays selected.
void SectionsWindow::SelectRow(int row) {
  win::ListView list(list_);
  const int selected = list.NextSelected();
  if (selected >= 0 && selected != row) list.SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row < 0) return;
  list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ::SendMessageW(list_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

// Selects the answer's body without its heading, at the offsets of the last count. The range check
// also takes in the -1 that ChosenRow gives when no row is selected.
void SectionsWindow::SelectBody(int row) {
  if (row < 0 || row >= rows_.Count()) return;
  const core::Section& section = rows_.Row(row).section;
  host_.SelectInText(section.bodyStart, section.bodyLength);
}

int SectionsWindow::ChosenRow() const { return win::ListView(list_).NextSelected(); }

void SectionsWindow::ShowSummary() {
  std::wstring text;
  if (rows_.Count() == 0) {
    text = texts::kNoAnswers;
  } else {
    text = std::to_wstring(rows_.Count()) + texts::kAnswersAfter + std::to_wstring(rows_.OverCount()) +
           texts::kUnderBetween + std::to_wstring(rows_.UnderCount()) + texts::kSummaryEnd;
  }
  // Unchanged text is left alone: no repaint on every key.
  wchar_t shown[128] = {};
  ::GetWindowTextW(summary_, shown, 128);
  // Three numbers and the fixed words stay far below the 127 characters `shown` can hold. A text
  // cut short there would differ every time and be set again on each count.
  if (text != shown) ::SetWindowTextW(summary_, text.c_str());
}

}  // namespace sections
