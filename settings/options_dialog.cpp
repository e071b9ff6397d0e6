// The options dialog: a modal dialog of the system's dialog manager whose controls are laid
// out in twips as the form was designed, with focus colours, label clicks and the apply step.
#include "settings/options_dialog.h"

#include <commctrl.h>

#include <cmath>
#include <cwchar>
#include <string>

#include "core/window_placement.h"
#include "settings/option_texts.h"
#include "settings/settings_keys.h"
#include "settings/window_placement.h"
#include "win/combo_box.h"
#include "win/each_step.h"
#include "win/focus_colours.h"
#include "win/message_boundary.h"
#include "win/screen_dpi.h"
#include "win/ui_font.h"
#include "win/window_text.h"

namespace settings {
namespace {

constexpr int kWidthTwips = 5655, kHeightTwips = 2775;
constexpr const wchar_t* kSizes[] = {L"8", L"9", L"10", L"11", L"12", L"14", L"16", L"18", L"20", L"22", L"24"};

struct LimitRow {
  int slot;
  const wchar_t* label;
  const wchar_t* tip;
  int labelTop, boxTop;  // twips
};
// In the order the boxes are filled, written and applied: characters, bytes, lines.
constexpr LimitRow kLimitRows[] = {
    {kLimitCharacters, texts::kLabelCharacters, texts::kTipCharacters, 1005, 960},
    {kLimitBytes, texts::kLabelBytes, texts::kTipBytes, 1365, 1320},
    {kLimitLines, texts::kLabelLines, texts::kTipLines, 1725, 1680},
};
constexpr int kBoxLeft = 1080, kBoxWidth = 975, kBoxHeight = 270;
constexpr int kButtonWidth = 1095, kButtonHeight = 320;

// A dialog template without controls: the dialog makes its own in WM_INITDIALOG.
struct alignas(4) EmptyDialogTemplate {
  DLGTEMPLATE header;
  WORD menu;
  WORD windowClass;
  WORD title;
};

}  // namespace

frmOption::frmOption(SettingsTarget& target, std::wstring iniPath)
    : target_(target), iniPath_(std::move(iniPath)) {}

void frmOption::ShowModal() {
  EmptyDialogTemplate dialogTemplate{};
  dialogTemplate.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  dialogTemplate.header.dwExtendedStyle = WS_EX_DLGMODALFRAME;
  ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), &dialogTemplate.header, target_.Window(),
                            &frmOption::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK frmOption::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return win::HandleWithinBoundary(L"options dialog", [&]() -> LRESULT {
    if (message == WM_INITDIALOG) {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      reinterpret_cast<frmOption*>(lParam)->hwnd_ = dialog;
    }
    auto* self = reinterpret_cast<frmOption*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    return self != nullptr ? self->HandleMessage(message, wParam, lParam) : FALSE;
  });
}

INT_PTR frmOption::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Form_Load();
      ::SetFocus(cboOption_);
      return FALSE;  // the focus is set
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_CLOSE:
      cmdMenu_Click(2);  // the close box cancels
      return TRUE;
    default:
      return FALSE;
  }
}

void frmOption::Form_Load() {
  dpi_ = win::ScreenDpi(hwnd_).y;
  ::SetWindowTextW(hwnd_, texts::kOptionCaption);
  ::SetWindowPos(hwnd_, nullptr, 0, 0, Px(kWidthTwips), Px(kHeightTwips), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CreateControls();

  HWND owner = target_.Window();
  win::RunStep(L"icon", [&] {
    const auto bigIcon = static_cast<LPARAM>(::GetClassLongPtrW(owner, GCLP_HICON));
    const auto smallIcon = static_cast<LPARAM>(::GetClassLongPtrW(owner, GCLP_HICONSM));
    if (bigIcon != 0) ::SendMessageW(hwnd_, WM_SETICON, ICON_BIG, bigIcon);
    ::SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, smallIcon != 0 ? smallIcon : bigIcon);
  });
  // Above every other window, whether the main window is always on top or not.
  win::RunStep(L"topmost", [&] {
    ::SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  });
  win::RunStep(L"size list", [&] {
    for (const wchar_t* size : kSizes) win::ComboBox(cboOption_).Add(size);
  });
  // The present size as a whole number, halves to even; a size not in the list selects none.
  win::RunStep(L"present size", [&] {
    const std::wstring present = std::to_wstring(static_cast<long>(std::nearbyint(target_.FontSize())));
    win::ComboBox sizes(cboOption_);
    sizes.Select(sizes.FindExact(present.c_str()));
  });
  // Typing is digits only; pasting may still bring anything, which is kept as it is.
  win::RunStep(L"digits only", [&] {
    const LONG style = ::GetWindowLongW(txt_[kLimitCharacters], GWL_STYLE) | ES_NUMBER;
    for (HWND box : txt_) ::SetWindowLongW(box, GWL_STYLE, style);
  });
  for (const LimitRow& row : kLimitRows) {
    win::RunStep(L"limit text", [&] { ::SetWindowTextW(txt_[row.slot], target_.Limit(row.slot).c_str()); });
  }
  win::RunStep(L"group frame", [&] { CreateGroupFrame(); });
  win::RunStep(L"buttons", [&] { PlaceButtons(); });
  win::RunStep(L"position", [&] { PlaceOnOwner(); });
}

HWND frmOption::MakeControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                            int leftTwips, int topTwips, int widthTwips, int heightTwips, int id) {
  HWND control = ::CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, Px(leftTwips),
                                   Px(topTwips), Px(widthTwips), Px(heightTwips), hwnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  return control;
}

void frmOption::CreateControls() {
  font_ = win::MakeUiFont(dpi_, texts::kDialogFont);
  focusBrush_.Reset(::CreateSolidBrush(win::kFocusBox));
  boxBrush_.Reset(::CreateSolidBrush(win::kBox));
  tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);

  label1_ = MakeControl(0, L"Static", texts::kLabelFontSize, SS_RIGHT, 240, 315, 1095, 255, kSizeLabelId);
  // The height of a drop-down list is that of its open list; the closed box takes the font's.
  cboOption_ = MakeControl(0, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 1440, 240, 1215,
                           300 + 11 * 270, kSizeListId);
  AddTooltip(cboOption_, texts::kTipFontSize);

  for (const LimitRow& row : kLimitRows) {
    labelColor_[row.slot] = win::kCaption;
    boxBack_[row.slot] = win::kBox;
    // Labels size themselves to their caption.
    SIZE extent{0, 0};
    {
      win::WindowDC dc(hwnd_);
      win::SelectGuard select(dc.Get(), font_.Get());
      ::GetTextExtentPoint32W(dc.Get(), row.label, static_cast<int>(std::wcslen(row.label)), &extent);
    }
    lb_[row.slot] = ::CreateWindowExW(0, L"Static", row.label, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_LEFT, Px(240),
                                      Px(row.labelTop), extent.cx, extent.cy, hwnd_,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLimitLabelId + row.slot)),
                                      ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(lb_[row.slot], WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    txt_[row.slot] = MakeControl(WS_EX_CLIENTEDGE, L"Edit", L"", ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP, kBoxLeft,
                                 row.boxTop, kBoxWidth, kBoxHeight, kLimitBoxId + row.slot);
    AddTooltip(txt_[row.slot], row.tip);
  }

  const wchar_t* captions[] = {texts::kButtonOk, texts::kButtonApply, texts::kButtonCancel};
  const int ids[] = {kOkId, kApplyId, kCancelId};
  for (int i = 0; i < 3; ++i) {
    cmdMenu_[i] = MakeControl(0, L"Button", captions[i], WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                              0, 0, kButtonWidth, kButtonHeight, ids[i]);
  }
}

void frmOption::AddTooltip(HWND control, const wchar_t* text) {
  if (tooltip_ == nullptr) return;
  TOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = hwnd_;
  info.uId = reinterpret_cast<UINT_PTR>(control);
  info.lpszText = const_cast<wchar_t*>(text);
  ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void frmOption::CreateGroupFrame() {
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  RECT box{};
  ::GetWindowRect(txt_[kLimitCharacters], &box);
  ::MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&box), 2);
  hGroupBox_ = ::CreateWindowExW(WS_EX_TRANSPARENT, L"Button", texts::kGroupLimits,
                                 WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 5, box.top - 18, client.right - 10,
                                 5 * (box.bottom - box.top), hwnd_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(hGroupBox_, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

void frmOption::PlaceButtons() {
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  const int top = client.bottom - Px(400);
  const int fromRight[] = {3600, 2400, 1200};
  for (int i = 0; i < 3; ++i) {
    ::SetWindowPos(cmdMenu_[i], nullptr, client.right - Px(fromRight[i]), top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void frmOption::PlaceOnOwner() {
  RECT owner{};
  RECT self{};
  ::GetWindowRect(target_.Window(), &owner);
  ::GetWindowRect(hwnd_, &self);
  const int width = self.right - self.left;
  const int height = self.bottom - self.top;
  const int left = owner.left + ((owner.right - owner.left) - width) / 2;
  const int top = owner.top + ((owner.bottom - owner.top) - height) / 2;
  // An owner mostly off the screens must not take its dialog out of reach.
  const core::ScreenRect placed =
      core::KeepOnScreen(core::ScreenRect{left, top, left + width, top + height}, MonitorWorkAreas());
  ::SetWindowPos(hwnd_, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void frmOption::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(hwnd_, &ps);
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  // The line goes behind the controls, as a form's drawing does: whichever paints last, it
  // never crosses a box or a button (the group frame is drawn through, being transparent).
  for (HWND child = ::GetWindow(hwnd_, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == hGroupBox_ || !::IsWindowVisible(child)) continue;
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    ::ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  // The etched line above the buttons: shadow, then highlight one pixel lower.
  const struct {
    int colour;
    int twipsAboveBottom;
  } lines[] = {{COLOR_BTNSHADOW, 515}, {COLOR_3DHILIGHT, 500}};
  for (const auto& line : lines) {
    win::PenOwner pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(line.colour)));
    win::SelectGuard select(dc, pen.Get());
    const int y = client.bottom - Px(line.twipsAboveBottom);
    ::MoveToEx(dc, 0, y, nullptr);
    ::LineTo(dc, client.right, y);
  }
  ::EndPaint(hwnd_, &ps);
}

void frmOption::OnCommand(int id, int code) {
  if (id == kOkId) {
    cmdMenu_Click(0);
  } else if (id == kApplyId) {
    cmdMenu_Click(1);
  } else if (id == kCancelId) {
    cmdMenu_Click(2);
  } else if (id == kSizeListId) {
    if (code == CBN_SETFOCUS) cboOption_Focus(true);
    if (code == CBN_KILLFOCUS) cboOption_Focus(false);
  } else if (id >= kLimitBoxId && id < kLimitBoxId + 3) {
    if (code == EN_SETFOCUS) txt_Focus(id - kLimitBoxId, true);
    if (code == EN_KILLFOCUS) txt_Focus(id - kLimitBoxId, false);
  } else if (id >= kLimitLabelId && id < kLimitLabelId + 3) {
    // A double click adds nothing: its first click has selected the text.
    if (code == STN_CLICKED) lb_Click(id - kLimitLabelId);
  }
}

INT_PTR frmOption::OnCtlColor(HDC dc, HWND control) {
  for (int slot = 0; slot < 3; ++slot) {
    if (control == txt_[slot]) {
      ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
      ::SetBkColor(dc, boxBack_[slot]);
      return reinterpret_cast<INT_PTR>(boxBack_[slot] == win::kFocusBox ? focusBrush_.Get() : boxBrush_.Get());
    }
    if (control == lb_[slot]) {
      ::SetTextColor(dc, labelColor_[slot]);
      ::SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  if (control == label1_) {
    ::SetTextColor(dc, label1Color_);
    ::SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
  }
  return FALSE;  // the dialog manager's colours
}

void frmOption::cmdMenu_Click(int index) {
  switch (index) {
    case 0:
      Apply();
      ::EndDialog(hwnd_, IDOK);
      break;
    case 1:
      Apply();
      break;
    case 2:
      // What an earlier apply did stays.
      ::EndDialog(hwnd_, IDCANCEL);
      break;
    default:
      break;
  }
}

void frmOption::Apply() {
  const int selected = win::ComboBox(cboOption_).Selection();
  std::wstring size;
  if (selected >= 0) size = kSizes[selected];
  // A size not in the list (an edited settings file) selects none: the size is left as it is.
  win::RunStep(L"font size", [&] {
    if (!size.empty()) target_.SetFontSize(static_cast<float>(std::wcstol(size.c_str(), nullptr, 10)));
  });
  win::RunStep(L"write font size", [&] {
    if (!size.empty()) WriteInt(keys::kFontSize, std::wcstol(size.c_str(), nullptr, 10), iniPath_);
  });
  for (const LimitRow& row : kLimitRows) {
    win::RunStep(L"write limit", [&] { WriteText(keys::kLimits[row.slot], BoxText(row.slot), iniPath_); });
  }
  for (const LimitRow& row : kLimitRows) {
    win::RunStep(L"limit", [&] { target_.SetLimit(row.slot, BoxText(row.slot)); });
  }
  // The counts shown are judged against their new limits at once, not at the next count.
  win::RunStep(L"limit colours", [&] { target_.ShowLimitColours(); });
}

void frmOption::lb_Click(int slot) {
  HWND box = txt_[slot];
  win::RunStep(L"focus box", [&] { ::SetFocus(box); });
  win::RunStep(L"select box", [&] { ::SendMessageW(box, EM_SETSEL, 0, ::GetWindowTextLengthW(box)); });
}

void frmOption::txt_Focus(int slot, bool gotFocus) {
  const win::FocusColours colours = win::FocusColoursFor(gotFocus);
  labelColor_[slot] = colours.caption;
  boxBack_[slot] = colours.box;
  ::InvalidateRect(lb_[slot], nullptr, TRUE);
  ::InvalidateRect(txt_[slot], nullptr, TRUE);
}

void frmOption::cboOption_Focus(bool gotFocus) {
  label1Color_ = win::FocusColoursFor(gotFocus).caption;
  ::InvalidateRect(label1_, nullptr, TRUE);
}

std::wstring frmOption::BoxText(int slot) const {
  return win::WindowText(txt_[slot]);
}

}  // namespace settings
