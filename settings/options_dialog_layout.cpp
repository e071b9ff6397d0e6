// The options dialog's controls, laid out in twips as the form was designed, and its painting.
#include "settings/options_dialog.h"

#include <commctrl.h>

#include <cwchar>

#include "core/window_placement.h"
#include "settings/options_dialog_layout.h"
#include "settings/window_placement.h"
#include "win/colours.h"
#include "win/make_child.h"
#include "win/ui_font.h"

namespace settings {

using namespace options_layout;

namespace {
constexpr int kBoxLeft = 1080, kBoxWidth = 975, kBoxHeight = 270;
constexpr int kButtonWidth = 1095, kButtonHeight = 320;
}  // namespace

void frmOption::LayOut() {
  // The layout's size is the client area's: the dialog grows by its caption and frame, so no
  // control is moved to make room and none runs under the frame.
  SetClientSize(Px(kWidthTwips), Px(kHeightTwips));
  CreateControls();
}

HWND frmOption::MakeControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                            int leftTwips, int topTwips, int widthTwips, int heightTwips, int id) {
  const RECT bounds{Px(leftTwips), Px(topTwips), Px(leftTwips) + Px(widthTwips), Px(topTwips) + Px(heightTwips)};
  return win::MakeChild(
      Hwnd(),
      win::ChildArgs(className).Text(text).Style(style).ExStyle(exStyle).Bounds(bounds).Id(id).Font(font_.Get()));
}

HWND frmOption::MakeLabel(const wchar_t* text, int leftTwips, int topTwips, int id) {
  // Labels size themselves to their caption.
  SIZE extent{0, 0};
  {
    win::WindowDC dc(Hwnd());
    win::SelectGuard select(dc.Get(), font_.Get());
    ::GetTextExtentPoint32W(dc.Get(), text, static_cast<int>(std::wcslen(text)), &extent);
  }
  const RECT bounds{Px(leftTwips), Px(topTwips), Px(leftTwips) + extent.cx, Px(topTwips) + extent.cy};
  return win::MakeChild(
      Hwnd(), win::ChildArgs(L"Static").Text(text).Style(SS_NOTIFY | SS_LEFT).Bounds(bounds).Id(id).Font(font_.Get()));
}

void frmOption::CreateControls() {
  font_ = win::MakeUiFont(dpi_);
  tooltip_.Create(Hwnd());

  label1_ = MakeControl(0, L"Static", texts::kLabelFontSize, SS_RIGHT, 240, 315, 1095, 255, kSizeLabelId);
  // The height of a drop-down list is that of its open list; the closed box takes the font's.
  cboOption_ = MakeControl(0, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 1440, 240, 1215,
                           300 + 11 * 270, kSizeListId);
  tooltip_.Add(cboOption_, texts::kTipFontSize);

  for (const LimitRow& row : kLimitRows) {
    labelPaint_[row.slot] = win::Paint::Caption;
    boxPaint_[row.slot] = win::Paint::Box;
    lb_[row.slot] = MakeLabel(row.label, 240, row.labelTop, kLimitLabelId + row.slot);
    txt_[row.slot] = MakeControl(WS_EX_CLIENTEDGE, L"Edit", L"", ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP, kBoxLeft,
                                 row.boxTop, kBoxWidth, kBoxHeight, kLimitBoxId + row.slot);
    tooltip_.Add(txt_[row.slot], row.tip);
  }

  const wchar_t* captions[] = {texts::kButtonOk, texts::kButtonApply, texts::kButtonCancel};
  const int ids[] = {kOkId, kApplyId, kCancelId};
  for (int i = 0; i < 3; ++i) {
    cmdMenu_[i] = MakeControl(0, L"Button", captions[i], WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                              0, 0, kButtonWidth, kButtonHeight, ids[i]);
  }
}

void frmOption::CreateGroupFrame() {
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  RECT box{};
  ::GetWindowRect(txt_[kLimitCharacters], &box);
  ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&box), 2);
  const RECT bounds{5, box.top - 18, client.right - 5, box.top - 18 + 5 * (box.bottom - box.top)};
  hGroupBox_ = win::MakeChild(Hwnd(), win::ChildArgs(L"Button")
                                          .Text(texts::kGroupLimits)
                                          .Style(BS_GROUPBOX)
                                          .ExStyle(WS_EX_TRANSPARENT)
                                          .Bounds(bounds)
                                          .Id(0)
                                          .Font(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
}

void frmOption::PlaceButtons() {
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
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
  ::GetWindowRect(Hwnd(), &self);
  const int width = self.right - self.left;
  const int height = self.bottom - self.top;
  const int left = owner.left + ((owner.right - owner.left) - width) / 2;
  const int top = owner.top + ((owner.bottom - owner.top) - height) / 2;
  // An owner mostly off the screens must not take its dialog out of reach.
  const core::ScreenRect placed =
      core::KeepOnScreen(core::ScreenRect{left, top, left + width, top + height}, MonitorWorkAreas());
  ::SetWindowPos(Hwnd(), nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void frmOption::OnPaint() {
  win::PaintDC paint(Hwnd());
  HDC dc = paint.Get();
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  // The line goes behind the controls, as a form's drawing does: whichever paints last, it
  // never crosses a box or a button (the group frame is drawn through, being transparent).
  for (HWND child = ::GetWindow(Hwnd(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (child == hGroupBox_ || !::IsWindowVisible(child)) continue;
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&r), 2);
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
}

}  // namespace settings
