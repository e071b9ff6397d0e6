// The page-format box, on win::DialogBase: the system's modal loop, Tab order, Enter and Esc.
#include "details/page_format_dialog.h"

#include "details/details_texts.h"
#include "win/dialog_base.h"
#include "win/gdi.h"
#include "win/make_child.h"
#include "win/screen_dpi.h"
#include "win/ui_font.h"

namespace details {
namespace {

// Layout in pixels at 96 dots per inch: [ 42 ] cells x [ 34 ] rows, the range below, then the buttons.
constexpr int kClientWidth = 232;
// The lowest edge below is the buttons' 98 plus a margin of 12, which gives 110; likewise 220 + 12
// gives the width. Moving a control means redoing these sums.
constexpr int kClientHeight = 110;
constexpr RECT kColumnsBox{12, 12, 62, 34};
constexpr RECT kColumnsLabel{66, 15, 82, 33};
constexpr RECT kTimesLabel{84, 15, 100, 33};
constexpr RECT kRowsBox{102, 12, 152, 34};
constexpr RECT kRowsLabel{156, 15, 172, 33};
constexpr RECT kRangeLabel{12, 44, 220, 62};
constexpr RECT kOkButton{52, 72, 132, 98};
constexpr RECT kCancelButton{140, 72, 220, 98};

class PageFormatDialog final : public win::DialogBase {
 public:
  explicit PageFormatDialog(const core::ManuscriptFormat& current) : format_(current) {}

  std::optional<core::ManuscriptFormat> Ask(HWND owner) {
    // Must precede RunModal: WM_INITDIALOG arrives inside that call, and CenterOverOwner then
    // reads `owner_`.
    owner_ = owner;
    if (RunModal(owner, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU) != IDOK) return std::nullopt;
    return format_;
  }

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) override {
    switch (message) {
      case WM_INITDIALOG:
        OnInit();
        return FALSE;  // the focus is set
      default:
        return FALSE;
    }
  }

 private:
  RECT Scaled(const RECT& r) const {
    return RECT{win::DpiScale(r.left, dpi_), win::DpiScale(r.top, dpi_), win::DpiScale(r.right, dpi_),
                win::DpiScale(r.bottom, dpi_)};
  }

  void OnInit() {
    dpi_ = win::ScreenDpi(Hwnd()).y;
    font_ = win::MakeUiFont(dpi_);
    ::SetWindowTextW(Hwnd(), texts::kFormatDialogTitle);
    const DWORD box = ES_NUMBER | ES_RIGHT | WS_TABSTOP;
    const auto make = [this](DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                             const RECT& bounds, int id) {
      return win::MakeChild(
          Hwnd(),
          win::ChildArgs(className).Text(text).Style(style).ExStyle(exStyle).Bounds(bounds).Id(id).Font(font_.Get()));
    };
    // Each box's label comes right before it in the window order, though it stands to its right,
    // so that a screen reader names the box by it; labels take no Tab stop, so Tab is unchanged.
    make(0, L"Static", texts::kFormatColumns, SS_LEFT, Scaled(kColumnsLabel), -1);
    HWND columns = make(WS_EX_CLIENTEDGE, L"Edit", L"", box, Scaled(kColumnsBox), kIdFormatColumns);
    make(0, L"Static", texts::kFormatTimes, SS_CENTER, Scaled(kTimesLabel), -1);
    make(0, L"Static", texts::kFormatRows, SS_LEFT, Scaled(kRowsLabel), -1);
    make(WS_EX_CLIENTEDGE, L"Edit", L"", box, Scaled(kRowsBox), kIdFormatRows);
    make(0, L"Static", texts::kFormatRange, SS_LEFT, Scaled(kRangeLabel), -1);
    make(0, L"Button", texts::kOk, BS_DEFPUSHBUTTON | WS_TABSTOP, Scaled(kOkButton), IDOK);
    make(0, L"Button", texts::kCancel, BS_PUSHBUTTON | WS_TABSTOP, Scaled(kCancelButton), IDCANCEL);
    ::SetDlgItemInt(Hwnd(), kIdFormatColumns, static_cast<UINT>(format_.columns), FALSE);
    ::SetDlgItemInt(Hwnd(), kIdFormatRows, static_cast<UINT>(format_.rows), FALSE);
    for (int id : {kIdFormatColumns, kIdFormatRows}) ::SendDlgItemMessageW(Hwnd(), id, EM_LIMITTEXT, 3, 0);
    SetClientSize(win::DpiScale(kClientWidth, dpi_), win::DpiScale(kClientHeight, dpi_));
    CenterOverOwner();
    ::SetFocus(columns);
    ::SendMessageW(columns, EM_SETSEL, 0, -1);
  }

  void CenterOverOwner() {
    RECT owner{};
    RECT self{};
    if (!::GetWindowRect(owner_, &owner) || !::GetWindowRect(Hwnd(), &self)) return;
    // With an owner from 100 to 900 and a width of 240, the left edge is (1000 - 240) / 2 = 380,
    // leaving 280 on either side.
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    ::SetWindowPos(Hwnd(), nullptr, (owner.left + owner.right - width) / 2, (owner.top + owner.bottom - height) / 2,
                   0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // A side as typed, or 0 when it is not a number of 1-200.
  int ReadSide(int id) const {
    BOOL ok = FALSE;
    // The last FALSE reads unsigned, so a minus sign fails. An empty box also clears `ok`.
    const UINT value = ::GetDlgItemInt(Hwnd(), id, &ok, FALSE);
    return ok && core::IsManuscriptSide(value) ? static_cast<int>(value) : 0;
  }

  void OnOk() override {
    const int columns = ReadSide(kIdFormatColumns);
    const int rows = ReadSide(kIdFormatRows);
    if (columns == 0 || rows == 0) {
      // Quiet, as the program is: a beep, and the side to mend selected.
      ::MessageBeep(MB_OK);
      HWND bad = ::GetDlgItem(Hwnd(), columns == 0 ? kIdFormatColumns : kIdFormatRows);
      ::SetFocus(bad);
      ::SendMessageW(bad, EM_SETSEL, 0, -1);
      return;
    }
    format_ = core::ManuscriptFormat{columns, rows};
    End(IDOK);
  }

  core::ManuscriptFormat format_;
  HWND owner_ = nullptr;
  int dpi_ = 96;
  win::FontOwner font_;
};

}  // namespace

std::optional<core::ManuscriptFormat> AskPageFormat(HWND owner, const core::ManuscriptFormat& current) {
  PageFormatDialog dialog(current);
  return dialog.Ask(owner);
}

}  // namespace details
