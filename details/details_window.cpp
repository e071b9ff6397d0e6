// The details window's creation, layout and messages.
#include "details/details_window.h"

#include <commctrl.h>

#include "core/encoding_names.h"
#include "details/details_texts.h"
#include "details/page_format_dialog.h"
#include "win/colours.h"
#include "win/combo_box.h"
#include "win/list_view.h"
#include "win/make_child.h"
#include "win/owned_window.h"
#include "win/screen_dpi.h"
#include "win/ui_font.h"

namespace details {
namespace {

enum ControlId : int {
  kIdList = 100,
  kIdNext = 101,
  kIdReopen = 102,
  kIdFormat = 103,  // 104-106: the line limit's controls
  kIdBoxes = 200,  // 200 + column * 16 + row
};

// Posted by a drop-down's choice to itself, with the drop-down's id: the choice, taken once the
// drop-down has closed.
constexpr UINT kChosenMessage = WM_APP + 1;

// Layout in pixels at 96 dots per inch, scaled to the screen.
constexpr int kMargin = 8;
constexpr int kLabelWidth = 150;
constexpr int kBoxWidth = 140;
constexpr int kRowHeight = 22;
constexpr int kBoxHeight = 20;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 24;
constexpr int kFileLineHeight = 18;  // the file's name, then what it was read as: a line each
constexpr int kReopenWidth = 230;
constexpr int kFormatWidth = 100;
constexpr int kWidth = 480;
constexpr int kHeight = 760;
constexpr int kLimitBoxWidth = 60;
// Outer width, frame included. At 96 dots per inch the two columns need 8 + 150 + 140 + 8 + 140 +
// 8 = 454 client pixels, which leaves 16 for the frame.
constexpr int kMinWidth = 470;
constexpr int kMinHeight = 560;

// The drop-down's formats, then the one given by hand (when it is none of them), then the item that asks for one.
constexpr core::ManuscriptFormat kPresetFormats[] = {{20, 20}, {20, 10}, {40, 30}, {40, 40}, {42, 34}};

// This text is also read back: OnFormatChosen hands the chosen item to ParseManuscriptFormat, so
// the separator has to be one the parser accepts.
std::wstring FormatName(const core::ManuscriptFormat& format) {
  return std::to_wstring(format.columns) + texts::kFormatTimes + std::to_wstring(format.rows);
}

}  // namespace

DetailsWindow::DetailsWindow(DetailsHost& host) : host_(host) {}

DetailsWindow::~DetailsWindow() = default;

bool DetailsWindow::Create() {
  if (!RegisterWindowClass(win::OwnedWindowClass(kClassName))) return false;
  dpi_ = win::ScreenDpi(host_.OwnerWindow()).y;
  ReadNumberFormat();
  // Beside the main window, on the side of its screen with room, unless a place was restored.
  const RECT placed = win::FirstOwnedBounds(host_.OwnerWindow(), win::DpiScale(kWidth, dpi_),
                                            win::DpiScale(kHeight, dpi_), firstBounds_);
  // Owned by the main window from its creation: above it from the first paint, minimised with
  // it, no taskbar button of its own.
  if (CreateOwnWindow(0, kClassName, texts::kDetailsTitle,
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                      placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                      host_.OwnerWindow(), nullptr) == nullptr) {
    return false;
  }
  font_ = win::MakeUiFont(dpi_);
  CreateControls();
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  OnSize(client.right, client.bottom);
  return true;
}

HWND DetailsWindow::AddControl(DWORD exStyle, const wchar_t* className, const wchar_t* text,
                               DWORD style, int id) {
  return win::MakeChild(Hwnd(),
                        win::ChildArgs(className).Text(text).Style(style).ExStyle(exStyle).Id(id).Font(font_.Get()));
}

void DetailsWindow::AddHiddenLabel(const std::wstring& name) {
  win::MakeChild(Hwnd(), win::ChildArgs(L"Static").Text(name.c_str()).Style(SS_LEFT | SS_NOPREFIX).Hidden());
}

void DetailsWindow::CreateControls() {
  headers_[0] = AddControl(0, L"Static", texts::kDetailsWhole, SS_RIGHT, -1);
  headers_[1] = AddControl(0, L"Static", texts::kDetailsSelection, SS_RIGHT, -1);
  for (int row = 0; row < kDetailRowCount; ++row) {
    rowLabels_[row] = AddControl(0, L"Static", texts::kDetailsRowLabels[row], SS_LEFT | SS_NOPREFIX, -1);
    for (int column = 0; column < 2; ++column) {
      // A screen reader names a box by the label right before it: "文字数 全体".
      AddHiddenLabel(std::wstring(texts::kDetailsRowLabels[row]) + L" " + texts::kDetailsColumns[column]);
      // Read-only boxes, so that a figure can be selected and copied.
      boxes_[column][row] = AddControl(0, L"Edit", L"",
                                       ES_RIGHT | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP,
                                       kIdBoxes + column * 16 + row);
    }
  }
  summary_ = AddControl(0, L"Static", L"", SS_LEFT | SS_NOPREFIX, -1);
  AddHiddenLabel(texts::kListName);
  list_ = AddControl(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA | WS_TABSTOP,
                     kIdList);
  win::ListView list(list_);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  const int widths[] = {48, 80, 56, 100};
  for (int c = 0; c < 4; ++c) {
    list.InsertColumn(c, texts::kListColumns[c], win::DpiScale(widths[c], dpi_),
                      c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT);
  }
  more_ = AddControl(0, L"Static", L"", SS_LEFT | SS_NOPREFIX, -1);
  next_ = AddControl(0, L"Button", texts::kNext, BS_PUSHBUTTON | WS_TABSTOP, kIdNext);
  // A long path is shortened in its middle; the line below never wraps, so no word is cut.
  fileLine_ = AddControl(0, L"Static", L"", SS_LEFTNOWORDWRAP | SS_PATHELLIPSIS | SS_NOPREFIX, -1);
  fileInfo_ = AddControl(0, L"Static", L"", SS_LEFTNOWORDWRAP | SS_NOPREFIX, -1);
  AddHiddenLabel(texts::kFormatDialogTitle);
  formatBox_ = AddControl(0, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kIdFormat);
  caretLine_ = AddControl(0, L"Static", L"", SS_LEFT | SS_NOPREFIX, -1);
  FillFormatBox();
  AddHiddenLabel(texts::kReopenPrompt);
  reopen_ = AddControl(0, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kIdReopen);
  win::ComboBox reopen(reopen_);
  reopen.Add(texts::kReopenPrompt);
  for (core::Encoding e : core::kChoosableEncodings) {
    const std::string_view name = core::EncodingDisplayName(e);
    const std::wstring wide(name.begin(), name.end());
    reopen.Add(wide.c_str());
  }
  reopen.Select(0);
  CreateLineControls();
}

void DetailsWindow::OnSize(int width, int height) {
  auto px = [this](int v) { return win::DpiScale(v, dpi_); };
  const int margin = px(kMargin);
  const int labelWidth = px(kLabelWidth);
  const int boxWidth = px(kBoxWidth);
  const int rowHeight = px(kRowHeight);
  const int boxHeight = px(kBoxHeight);
  const int labelOffset = px(3);
  int y = margin;
  for (int column = 0; column < 2; ++column) {
    ::MoveWindow(headers_[column], margin + labelWidth + column * (boxWidth + margin), y, boxWidth,
                 boxHeight, TRUE);
  }
  y += rowHeight;
  for (int row = 0; row < kDetailRowCount; ++row) {
    ::MoveWindow(rowLabels_[row], margin, y + labelOffset, labelWidth, boxHeight, TRUE);
    for (int column = 0; column < 2; ++column) {
      ::MoveWindow(boxes_[column][row], margin + labelWidth + column * (boxWidth + margin), y,
                   boxWidth, boxHeight, TRUE);
    }
    y += rowHeight;
  }
  const int inner = width - 2 * margin;
  // The format drop-down under the labels, the caret's place beside it.
  y += px(2);
  ::MoveWindow(formatBox_, margin, y, px(kFormatWidth), px(200), TRUE);
  ::MoveWindow(caretLine_, margin + labelWidth, y + labelOffset, inner - labelWidth, boxHeight, TRUE);
  y += px(kButtonHeight) + px(4);
  // The line limit: its box, what it finds, the button to the next line; its list under them.
  const int limitBoxWidth = px(kLimitBoxWidth);
  ::MoveWindow(lineLimitLabel_, margin, y + labelOffset, labelWidth, boxHeight, TRUE);
  ::MoveWindow(lineLimitBox_, margin + labelWidth, y, limitBoxWidth, boxHeight, TRUE);
  const int summaryLeft = margin + labelWidth + limitBoxWidth + margin;
  ::MoveWindow(lineSummary_, summaryLeft, y + labelOffset,
               width - margin - px(kButtonWidth) - margin - summaryLeft, boxHeight, TRUE);
  ::MoveWindow(lineNext_, width - margin - px(kButtonWidth), y - px(2), px(kButtonWidth), px(kButtonHeight), TRUE);
  y += px(kButtonHeight) + px(2);
  const int linesTop = y;

  // From the bottom: the file line with the drop-down, then the next button and the note.
  const int fileTop = height - margin - 2 * px(kFileLineHeight);
  const int reopenWidth = px(kReopenWidth);
  ::MoveWindow(fileLine_, margin, fileTop, inner, px(kFileLineHeight), TRUE);
  ::MoveWindow(fileInfo_, margin, fileTop + px(kFileLineHeight), inner, px(kFileLineHeight), TRUE);
  const int reopenTop = fileTop - px(kButtonHeight) - px(4);
  ::MoveWindow(reopen_, width - margin - reopenWidth, reopenTop, reopenWidth, px(200), TRUE);
  const int buttonTop = reopenTop - px(kButtonHeight) - px(6);
  ::MoveWindow(next_, width - margin - px(kButtonWidth), buttonTop, px(kButtonWidth),
               px(kButtonHeight), TRUE);
  ::MoveWindow(more_, margin, buttonTop + px(4), inner - px(kButtonWidth) - margin, boxHeight, TRUE);
  // The two lists share what is left, the lines' two parts in five.
  const int lists = buttonTop - px(6) - linesTop - px(6) - rowHeight;
  const int linesHeight = lists > 0 ? lists * 2 / 5 : 0;
  ::MoveWindow(lineList_, margin, linesTop, inner, linesHeight, TRUE);
  y = linesTop + linesHeight + px(6);
  ::MoveWindow(summary_, margin, y, inner, boxHeight, TRUE);
  y += rowHeight;
  const int listHeight = buttonTop - px(6) - y;
  ::MoveWindow(list_, margin, y, inner, listHeight > 0 ? listHeight : 0, TRUE);
}

LRESULT DetailsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize.x = win::DpiScale(kMinWidth, dpi_);
      info->ptMinTrackSize.y = win::DpiScale(kMinHeight, dpi_);
      return 0;
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case kChosenMessage:
      if (wParam == kIdFormat) OnFormatChosen();
      if (wParam == kIdReopen) ReopenChosen();
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    default:
      if (win::IsColourChange(message, wParam, lParam)) {
        win::PassColourChange(Hwnd());
        for (HWND list : {list_, lineList_}) win::RecolourList(list);
        ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
      }
      return DefaultProc(message, wParam, lParam);
  }
}

void DetailsWindow::OnCommand(int id, int code, HWND /*control*/) {
  switch (id) {
    case kIdNext:
      if (code == BN_CLICKED) SelectNextOccurrence();
      break;
    case kIdReopen:
    case kIdFormat:
      // Acted on once the list has closed: CBN_SELENDOK comes while it is still dropped and
      // holds the mouse, and what is chosen may open a modal box.
      if (code == CBN_SELENDOK) ::PostMessageW(Hwnd(), kChosenMessage, static_cast<WPARAM>(id), 0);
      break;
    case kIdLineLimit:
      if (code == EN_CHANGE) OnLineLimitEdited();
      break;
    case kIdLineNext:
      if (code == BN_CLICKED) SelectNextWideLine();
      break;
    case IDOK:  // Enter, where the message loop treats the window as a dialog
      if (::GetFocus() == list_) SelectFirstOccurrence(ChosenRow());
      if (::GetFocus() == lineList_) SelectWideLine(win::ListView(lineList_).NextSelected());
      break;
    case IDCANCEL:
      Close();
      break;
    default:
      break;
  }
}

LRESULT DetailsWindow::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == lineList_) return OnLineListNotify(header);
  if (header.hwndFrom != list_) return 0;
  switch (header.code) {
    case LVN_GETDISPINFOW:
      OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
      return 0;
    case NM_DBLCLK: {
      const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
      if (activate.iItem >= 0) SelectFirstOccurrence(activate.iItem);
      return 0;
    }
    case NM_RETURN:
      SelectFirstOccurrence(ChosenRow());
      return 0;
    default:
      return 0;
  }
}

void DetailsWindow::Open(bool activate) {
  if (Hwnd() == nullptr && !Create()) return;
  const bool wasOpen = open_;
  open_ = true;
  if (!wasOpen) {
    selectionShown_ = false;
    OnCounted(host_.CurrentState());
    OnSourceChanged(host_.CurrentSource());
  }
  win::ShowOwned(Hwnd(), activate);
}

void DetailsWindow::Close() {
  open_ = false;
  win::HideOwned(Hwnd(), host_.OwnerWindow());
}

RECT DetailsWindow::Bounds() const {
  return win::OwnedBounds(Hwnd());
}

void DetailsWindow::SetFirstBounds(const RECT& bounds) {
  // Create reads this once, when the window is made; an existing window is moved right away
  // instead.
  firstBounds_ = bounds;
  if (Hwnd() != nullptr) SetBounds(bounds);
}

// Rebuilds the items in a fixed order, with the custom item last, which OnFormatChosen relies on.
// For 20 by 20 there are 6 items and item 0 is selected; for 25 by 16 the format is added as item
// 5 and the custom item becomes 6.
void DetailsWindow::FillFormatBox() {
  win::ComboBox box(formatBox_);
  box.Clear();
  int chosen = -1;
  for (const core::ManuscriptFormat& preset : kPresetFormats) {
    const int at = box.Add(FormatName(preset).c_str());
    if (preset == format_) chosen = at;
  }
  if (chosen < 0) chosen = box.Add(FormatName(format_).c_str());
  box.Add(texts::kFormatCustom);
  box.Select(chosen);
  const std::wstring label = std::wstring(texts::kDetailsRowLabels[static_cast<int>(DetailRow::Manuscript)]) +
                             L" (" + FormatName(format_) + L")";
  ::SetWindowTextW(rowLabels_[static_cast<int>(DetailRow::Manuscript)], label.c_str());
}

// An empty result, from the dialog or from parsing, leaves format_ alone. The refill is still
// needed then, because the drop-down may be showing the custom item.
void DetailsWindow::OnFormatChosen() {
  win::ComboBox box(formatBox_);
  const int chosen = box.Selection();
  std::optional<core::ManuscriptFormat> format;
  if (chosen == box.Count() - 1) {
    format = AskPageFormat(Hwnd(), format_);
  } else {
    const std::wstring name = box.ItemText(chosen);
    // wchar_t is 16 bits on Windows, so the same characters can be viewed as UTF-16 without a
    // copy.
    format = core::ParseManuscriptFormat(std::u16string_view(reinterpret_cast<const char16_t*>(name.data()), name.size()));
  }
  if (format) {
    SetFormat(*format);
  } else {
    FillFormatBox();  // cancelled: the format as it was
  }
}

// Before the window exists the format is just stored, and CreateControls picks it up. While
// closed, the drop-down and label are updated but the figures wait for Open.
void DetailsWindow::SetFormat(const core::ManuscriptFormat& format) {
  format_ = format;
  if (Hwnd() == nullptr) return;
  FillFormatBox();
  if (!IsOpen()) return;
  // Every manuscript figure and the caret are of the format: measure again.
  indexed_ = false;
  // Goes through the full refresh, so index_ is rebuilt for the new format before the caret and
  // the selection are measured from it.
  OnCounted(host_.CurrentState());
}

void DetailsWindow::SetBounds(const RECT& bounds) {
  win::MoveOwned(Hwnd(), bounds);
}

// Column 0 is the whole text and column 1 the selection, the same order ShowFigures writes them
// in.
HWND DetailsWindow::Box(DetailRow row, bool selection) const {
  return boxes_[selection ? 1 : 0][static_cast<int>(row)];
}

}  // namespace details
