// The page-format box, from a dialog template made in memory: the program has no dialog
// resources, and a template gives the system's own modal loop, Tab order, Enter and Esc.
#include "details/page_format_dialog.h"

#include <string>
#include <vector>

#include "details/details_texts.h"
#include "win/gdi.h"
#include "win/message_boundary.h"
#include "win/screen_dpi.h"
#include "win/ui_font.h"

namespace details {
namespace {

// A DLGTEMPLATE and its items, each item on a DWORD boundary, as the system reads them.
class DialogTemplate {
 public:
  DialogTemplate(const wchar_t* title, short width, short height, int items) {
    const DWORD style = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    Add32(style);
    Add32(0);  // extended style
    words_.push_back(static_cast<WORD>(items));
    Add16(0, 0, width, height);
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    AddText(title);
  }
  void AddItem(WORD classAtom, const wchar_t* text, DWORD style, short x, short y, short width,
               short height, WORD id) {
    if (words_.size() % 2 != 0) words_.push_back(0);
    Add32(style | WS_CHILD | WS_VISIBLE);
    Add32(0);
    Add16(x, y, width, height);
    words_.push_back(id);
    words_.push_back(0xFFFF);
    words_.push_back(classAtom);
    AddText(text);
    words_.push_back(0);  // no creation data
  }
  [[nodiscard]] const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Add32(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void Add16(short x, short y, short width, short height) {
    for (short v : {x, y, width, height}) words_.push_back(static_cast<WORD>(v));
  }
  void AddText(const wchar_t* text) {
    for (; *text != L'\0'; ++text) words_.push_back(static_cast<WORD>(*text));
    words_.push_back(0);
  }
  std::vector<WORD> words_;
};

constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;

struct DialogState {
  core::ManuscriptFormat format;
  win::FontOwner font;
};

// A side as typed, or 0 when it is not a number of 1-200.
int ReadSide(HWND dialog, int id) {
  BOOL ok = FALSE;
  const UINT value = ::GetDlgItemInt(dialog, id, &ok, FALSE);
  return ok && core::IsManuscriptSide(value) ? static_cast<int>(value) : 0;
}

void OnInit(HWND dialog, DialogState& state) {
  state.font = win::MakeUiFont(win::ScreenDpi(dialog).y, texts::kFont);
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(state.font.Get()), FALSE);
  }
  ::SetDlgItemInt(dialog, kIdFormatColumns, static_cast<UINT>(state.format.columns), FALSE);
  ::SetDlgItemInt(dialog, kIdFormatRows, static_cast<UINT>(state.format.rows), FALSE);
  for (int id : {kIdFormatColumns, kIdFormatRows}) ::SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, 3, 0);
}

void OnOk(HWND dialog, DialogState& state) {
  const int columns = ReadSide(dialog, kIdFormatColumns);
  const int rows = ReadSide(dialog, kIdFormatRows);
  if (columns == 0 || rows == 0) {
    // Quiet, as the program is: a beep, and the side to mend selected.
    ::MessageBeep(MB_OK);
    HWND bad = ::GetDlgItem(dialog, columns == 0 ? kIdFormatColumns : kIdFormatRows);
    ::SetFocus(bad);
    ::SendMessageW(bad, EM_SETSEL, 0, -1);
    return;
  }
  state.format = core::ManuscriptFormat{columns, rows};
  ::EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<INT_PTR>(win::HandleWithinBoundary(L"page format dialog", [&]() -> LRESULT {
    if (message == WM_INITDIALOG) {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      OnInit(dialog, *reinterpret_cast<DialogState*>(lParam));
      return TRUE;
    }
    auto* state = reinterpret_cast<DialogState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
    if (message != WM_COMMAND || state == nullptr) return FALSE;
    switch (LOWORD(wParam)) {
      case IDOK:
        OnOk(dialog, *state);
        return TRUE;
      case IDCANCEL:
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
      default:
        return FALSE;
    }
  }));
}

}  // namespace

std::optional<core::ManuscriptFormat> AskPageFormat(HWND owner, const core::ManuscriptFormat& current) {
  // Dialog units: [ 42 ]字 × [ 34 ]行, the range below, then the buttons.
  DialogTemplate dialog(texts::kFormatDialogTitle, 150, 68, 8);
  dialog.AddItem(kEdit, L"", ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP, 10, 9, 36, 13, kIdFormatColumns);
  dialog.AddItem(kStatic, texts::kFormatColumns, SS_LEFT, 49, 11, 12, 10, 0xFFFF);
  dialog.AddItem(kStatic, texts::kFormatTimes, SS_CENTER, 62, 11, 14, 10, 0xFFFF);
  dialog.AddItem(kEdit, L"", ES_NUMBER | ES_RIGHT | WS_BORDER | WS_TABSTOP, 78, 9, 36, 13, kIdFormatRows);
  dialog.AddItem(kStatic, texts::kFormatRows, SS_LEFT, 117, 11, 12, 10, 0xFFFF);
  dialog.AddItem(kStatic, texts::kFormatRange, SS_LEFT, 10, 29, 130, 10, 0xFFFF);
  dialog.AddItem(kButton, texts::kOk, BS_DEFPUSHBUTTON | WS_TABSTOP, 36, 46, 50, 14, IDOK);
  dialog.AddItem(kButton, texts::kCancel, BS_PUSHBUTTON | WS_TABSTOP, 92, 46, 50, 14, IDCANCEL);
  DialogState state;
  state.format = current;
  const INT_PTR result = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), owner,
                                                   &DialogProc, reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return std::nullopt;
  return state.format;
}

}  // namespace details
