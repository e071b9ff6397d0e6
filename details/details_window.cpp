// The details window's creation, layout and messages.
#include "details/details_window.h"

#include <commctrl.h>

#include "core/encoding_names.h"
#include "details/details_texts.h"

namespace details {
namespace {

enum ControlId : int {
  kIdList = 100,
  kIdNext = 101,
  kIdReopen = 102,
  kIdBoxes = 200,  // 200 + column * 16 + row
};

// Layout in pixels at 96 dots per inch, scaled to the screen.
constexpr int kMargin = 8;
constexpr int kLabelWidth = 130;
constexpr int kBoxWidth = 140;
constexpr int kRowHeight = 22;
constexpr int kBoxHeight = 20;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 24;
constexpr int kFileLineHeight = 32;  // two lines: a long path wraps
constexpr int kReopenWidth = 230;
constexpr int kWidth = 460;
constexpr int kHeight = 520;
constexpr int kMinWidth = 400;
constexpr int kMinHeight = 420;

}  // namespace

DetailsWindow::DetailsWindow(DetailsHost& host) : host_(host) {}

DetailsWindow::~DetailsWindow() = default;

bool DetailsWindow::Create() {
  WNDCLASSEXW wc{};
  wc.style = CS_DBLCLKS;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hIcon = ::LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kClassName;
  if (!RegisterWindowClass(wc)) return false;
  {
    win::WindowDC screen(nullptr);
    dpi_ = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
  }
  // Beside the main window, on its right.
  RECT mainBounds{};
  ::GetWindowRect(host_.OwnerWindow(), &mainBounds);
  // Owned by the main window: above it, minimised with it, no taskbar button of its own.
  if (CreateOwnWindow(0, kClassName, texts::kDetailsTitle,
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
                      mainBounds.right, mainBounds.top, ::MulDiv(kWidth, dpi_, 96),
                      ::MulDiv(kHeight, dpi_, 96), host_.OwnerWindow(), nullptr) == nullptr) {
    return false;
  }
  font_.Reset(::CreateFontW(-::MulDiv(9, dpi_, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, texts::kFont));
  CreateControls();
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  OnSize(client.right, client.bottom);
  return true;
}

HWND DetailsWindow::AddControl(DWORD exStyle, const wchar_t* className, const wchar_t* text,
                               DWORD style, int id) {
  HWND control = ::CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                                   0, Hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleW(nullptr), nullptr);
  if (control != nullptr && font_) {
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  }
  return control;
}

void DetailsWindow::CreateControls() {
  headers_[0] = AddControl(0, L"Static", texts::kDetailsWhole, SS_RIGHT, -1);
  headers_[1] = AddControl(0, L"Static", texts::kDetailsSelection, SS_RIGHT, -1);
  for (int row = 0; row < kDetailRowCount; ++row) {
    rowLabels_[row] = AddControl(0, L"Static", texts::kDetailsRowLabels[row], SS_LEFT | SS_NOPREFIX, -1);
    for (int column = 0; column < 2; ++column) {
      // Read-only boxes, so that a figure can be selected and copied.
      boxes_[column][row] = AddControl(0, L"Edit", L"",
                                       ES_RIGHT | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP,
                                       kIdBoxes + column * 16 + row);
    }
  }
  summary_ = AddControl(0, L"Static", L"", SS_LEFT | SS_NOPREFIX, -1);
  list_ = AddControl(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA | WS_TABSTOP,
                     kIdList);
  ::SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  const int widths[] = {48, 80, 56, 100};
  for (int c = 0; c < 4; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.cx = ::MulDiv(widths[c], dpi_, 96);
    column.pszText = const_cast<wchar_t*>(texts::kListColumns[c]);
    ::SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  more_ = AddControl(0, L"Static", L"", SS_LEFT | SS_NOPREFIX, -1);
  next_ = AddControl(0, L"Button", texts::kNext, BS_PUSHBUTTON | WS_TABSTOP, kIdNext);
  fileLine_ = AddControl(0, L"Static", L"", SS_LEFT | SS_NOPREFIX, -1);
  reopen_ = AddControl(0, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kIdReopen);
  ::SendMessageW(reopen_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts::kReopenPrompt));
  for (core::Encoding e : core::kChoosableEncodings) {
    const std::string_view name = core::EncodingDisplayName(e);
    const std::wstring wide(name.begin(), name.end());
    ::SendMessageW(reopen_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  }
  ::SendMessageW(reopen_, CB_SETCURSEL, 0, 0);
}

void DetailsWindow::OnSize(int width, int height) {
  auto px = [this](int v) { return ::MulDiv(v, dpi_, 96); };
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
  y += px(4);
  const int inner = width - 2 * margin;
  ::MoveWindow(summary_, margin, y, inner, boxHeight, TRUE);
  y += rowHeight;

  // From the bottom: the file line with the drop-down, then the next button and the note.
  const int fileTop = height - margin - px(kFileLineHeight);
  const int reopenWidth = px(kReopenWidth);
  ::MoveWindow(fileLine_, margin, fileTop, inner, px(kFileLineHeight), TRUE);
  const int reopenTop = fileTop - px(kButtonHeight) - px(4);
  ::MoveWindow(reopen_, width - margin - reopenWidth, reopenTop, reopenWidth, px(200), TRUE);
  const int buttonTop = reopenTop - px(kButtonHeight) - px(6);
  ::MoveWindow(next_, width - margin - px(kButtonWidth), buttonTop, px(kButtonWidth),
               px(kButtonHeight), TRUE);
  ::MoveWindow(more_, margin, buttonTop + px(4), inner - px(kButtonWidth) - margin, boxHeight, TRUE);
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
      info->ptMinTrackSize.x = ::MulDiv(kMinWidth, dpi_, 96);
      info->ptMinTrackSize.y = ::MulDiv(kMinHeight, dpi_, 96);
      return 0;
    }
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_CLOSE:
      Close();
      return 0;
    default:
      return DefaultProc(message, wParam, lParam);
  }
}

void DetailsWindow::OnCommand(int id, int code, HWND /*control*/) {
  switch (id) {
    case kIdNext:
      if (code == BN_CLICKED) SelectNextOccurrence();
      break;
    case kIdReopen:
      if (code == CBN_SELENDOK) ReopenChosen();
      break;
    case IDOK:  // Enter, where the message loop treats the window as a dialog
      if (::GetFocus() == list_) SelectFirstOccurrence(ChosenRow());
      break;
    case IDCANCEL:
      Close();
      break;
    default:
      break;
  }
}

LRESULT DetailsWindow::OnNotify(const NMHDR& header) {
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
  if (!activate) {
    ::ShowWindow(Hwnd(), SW_SHOWNOACTIVATE);
    return;
  }
  ::ShowWindow(Hwnd(), SW_SHOWNORMAL);
  ::SetForegroundWindow(Hwnd());
  ::BringWindowToTop(Hwnd());
}

void DetailsWindow::Close() {
  open_ = false;
  if (Hwnd() == nullptr) return;
  // Hand the keyboard back to the owner before hiding, as a closing window does.
  if (::GetForegroundWindow() == Hwnd()) ::SetForegroundWindow(host_.OwnerWindow());
  ::ShowWindow(Hwnd(), SW_HIDE);
}

RECT DetailsWindow::Bounds() const {
  RECT r{};
  if (Hwnd() != nullptr) ::GetWindowRect(Hwnd(), &r);
  return r;
}

void DetailsWindow::SetBounds(const RECT& bounds) {
  if (Hwnd() == nullptr) return;
  ::MoveWindow(Hwnd(), bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
}

HWND DetailsWindow::Box(DetailRow row, bool selection) const {
  return boxes_[selection ? 1 : 0][static_cast<int>(row)];
}

}  // namespace details
