// The native edit window: building it from the style properties, the hook on its procedure,
// and what the control's own window does for it (colours, drops).
#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cmath>
#include <utility>
#include <vector>

#include "textctl/module_state.h"
#include "textctl/usr_text_w.h"
#include "win/colours.h"
#include "win/drop.h"
#include "win/each_step.h"

namespace textctl {

DWORD UsrTextW::EditStyle() const {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOVSCROLL;
  if (!wordWrap_) style |= ES_AUTOHSCROLL;
  if (locked_) style |= ES_READONLY;
  if (multiLine_) {
    style |= ES_MULTILINE;
    if (scrollBars_ & 2) style |= WS_VSCROLL;
    if ((scrollBars_ & 1) && !wordWrap_) style |= WS_HSCROLL;
  }
  return style;
}

DWORD UsrTextW::EditExStyle() const {
  // 0x02 is the drag-detect bit, which the headers do not name.
  constexpr DWORD kDragDetect = 0x02;
  constexpr DWORD kAlways = WS_EX_ACCEPTFILES | WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY | kDragDetect;
  // BorderStyle 1 adds the client edge.
  return static_cast<DWORD>(borderStyle_) * WS_EX_CLIENTEDGE | kAlways;
}

void UsrTextW::RestoreProcedures() {
  editHooked_ = false;
  editSubclass_.Detach();
}

void UsrTextW::sCreateEdit() {
  editHooked_ = false;
  if (hText_ != nullptr) {
    savedText_ = Text();
    editSubclass_.Detach();
    ReturnEditBuffer();
    ::DestroyWindow(hText_);
    hText_ = nullptr;
  }

  // A screen reader names the edit window by the label right before it; the label does not
  // show. Made once: a new edit window goes after it again.
  if (nameLabel_ == nullptr) {
    nameLabel_ = ::CreateWindowExW(0, L"Static", kAccessibleName, WS_CHILD | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                   Hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
  }
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  hText_ = ::CreateWindowExW(EditExStyle(), L"Edit", nullptr, EditStyle(), 0, 0, client.right,
                             client.bottom, Hwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (hText_ == nullptr) return;

  {
    win::WindowDC dc(hText_);
    SetFont(hText_, dc.Get(), static_cast<int>(std::nearbyint(surface_.FontSize())),
            surface_.FontName());
  }
  ::SendMessageW(hText_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  ::DragAcceptFiles(Hwnd(), TRUE);
  ::DragAcceptFiles(hText_, TRUE);
  SizeMarkers();

  editHooked_ = editSubclass_.Attach(hText_, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return EditWndProc(hwnd, message, wParam, lParam);
  });
  ::EnableWindow(hText_, enabled_ ? TRUE : FALSE);
  SetText(savedText_);
  Layout();
}

LRESULT UsrTextW::OnCtlColorEdit(HDC dc) {
  // Under high contrast the text takes the user's colours.
  if (win::HighContrast()) {
    const win::Colours colours = win::ColoursOf(win::Paint::Text);
    ::SetTextColor(dc, colours.text);
    ::SetBkColor(dc, colours.back);
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
  }
  // Only the text cells take BackColor; the rest of the edit window stays white, and one
  // brush serves every repaint.
  ::SetTextColor(dc, Module().foreColor);
  ::SetBkColor(dc, Module().backColor);
  if (!Module().editBackBrush) Module().editBackBrush.Reset(::CreateSolidBrush(RGB(255, 255, 255)));
  return reinterpret_cast<LRESULT>(Module().editBackBrush.Get());
}

// The hook on the edit window, in the order of its steps: what the control takes over before
// the edit window sees it, what the message may change, the edit window's own handling, then
// the redraw and recount check, then the selection notice.
LRESULT UsrTextW::EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TakeOverBeforeEdit(message, wParam)) return 0;
  const EditInput input = NoteEditInput(message, wParam);
  const LRESULT result = editSubclass_.CallPrevious(hwnd, message, wParam, lParam);
  RedrawAndRecheck(message, input);
  NoticeSelection(message, wParam);
  return result;
}

bool UsrTextW::TakeOverBeforeEdit(UINT message, WPARAM wParam) {
  if (message == WM_DROPFILES) {
    // The drop is finished here; the edit window's own procedure never sees the freed handle.
    HandleDrop(reinterpret_cast<HDROP>(wParam));
    return true;
  }
  // Ctrl+Tab leaves the text, as in a dialog's text area that takes Tab; the character that
  // TranslateMessage makes of the key comes here after the focus has gone.
  if (message == WM_KEYDOWN) {
    eatTabCharacter_ = wParam == VK_TAB && ::GetKeyState(VK_CONTROL) < 0;
    if (eatTabCharacter_) {
      const bool backwards = ::GetKeyState(VK_SHIFT) < 0;
      win::RunStep(L"tab out", [this, backwards] { host_.TabOut(backwards); });
      return true;
    }
    return false;
  }
  return message == WM_CHAR && wParam == L'\t' && std::exchange(eatTabCharacter_, false);
}

UsrTextW::EditInput UsrTextW::NoteEditInput(UINT message, WPARAM wParam) {
  EditInput input;
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      keysDown_.set(wParam & 0xFF);
      if (wParam == VK_PROCESSKEY) imeKeyDown_ = true;
      changedSinceRedraw_ = true;
      break;
    case WM_SETTEXT:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
      changedSinceRedraw_ = true;
      break;
    case WM_KEYUP:
      // A key-up changes nothing in the edit window: only what went before it may have (a key
      // down, a character, the text set). When the redraw after those has run (the edit
      // window's paint between key-down and key-up does it), the key-up's would draw the same
      // again, querying the edit window's line list. The recount check still runs: Delete
      // changes the text in its key-down and makes no character, so its key-up is the only
      // check it gets.
      input.redrawn = !changedSinceRedraw_;
      // A key-up whose key went down elsewhere (Enter that chose a menu item or closed a
      // dialog) is no input to the text: after Edit > Clear it would count the empty text at
      // once. Under an input method the key goes down as VK_PROCESSKEY and comes up as itself.
      input.ownKeyUp = keysDown_.test(wParam & 0xFF) || std::exchange(imeKeyDown_, false);
      keysDown_.reset(wParam & 0xFF);
      break;
    default:
      break;
  }
  return input;
}

void UsrTextW::RedrawAndRecheck(UINT message, const EditInput& input) {
  switch (message) {
    case WM_PAINT:
      win::RunStep(L"redraw after paint", [this] { TextBoxScroll(); });
      break;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:  // the menu's item (Delete, Cut, Paste, Undo) has run within it
      if (!input.redrawn) win::RunStep(L"redraw after input", [this] { TextBoxScroll(); });
      if (message == WM_KEYUP && !input.ownKeyUp) break;
      win::RunStep(L"recount after input", [this] { RecountIfChanged(); });
      break;
    default:
      break;
  }
}

void UsrTextW::RecountIfChanged() {
  if (!TextIsCounted()) host_.RequestCount();
}

void UsrTextW::NoticeSelection(UINT message, WPARAM wParam) {
  // After the edit window has moved the caret or the selection, and after any recount.
  switch (message) {
    case WM_MOUSEMOVE:
      if ((wParam & MK_LBUTTON) == 0) return;  // only a drag selects
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case WM_SETTEXT:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
      break;
    default:
      return;
  }
  win::RunStep(L"selection notice", [this] { host_.SelectionMayHaveChanged(); });
}

void UsrTextW::HandleDrop(HDROP handedOver) {
  const win::DropHandle drop(handedOver);  // finished however the handling ends
  win::RunStep(L"drop", [&] {
    const UINT count = ::DragQueryFileW(drop.Get(), 0xFFFFFFFF, nullptr, 0);
    if (count == 0) return;
    // Only the first item is used. Its length is asked first, so a long path is taken whole.
    const UINT length = ::DragQueryFileW(drop.Get(), 0, nullptr, 0);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const UINT copied = ::DragQueryFileW(drop.Get(), 0, buffer.data(), length + 1);
    std::wstring path(buffer.data(), copied);
    if (::PathIsDirectoryW(path.c_str())) {
      AddText(path + L"\r\n");
    } else {
      host_.ReadTextFile(path);
    }
  });
}

}  // namespace textctl
