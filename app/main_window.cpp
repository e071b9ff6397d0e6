// The main window's creation, start-up steps and layout.
#include "app/main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "app/menu_ids.h"
#include "app/ui_texts.h"
#include "settings/settings_folder.h"
#include "settings/settings_keys.h"
#include "win/each_step.h"
#include "win/gdi.h"
#include "win/make_child.h"
#include "win/screen_dpi.h"
#include "win/ui_font.h"

namespace app {


bool MainWindow::Create(const StartOptions& options) {
  quitOnClose_ = options.quitOnClose;
  showAtStart_ = options.show;
  showCommand_ = options.showCommand;
  commandLine_ = options.commandLine;

  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&icc);

  WNDCLASSEXW wc{};
  wc.style = CS_DBLCLKS;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hIcon = ::LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
  if (wc.hIcon == nullptr) wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kClassName;
  if (!RegisterWindowClass(wc)) return false;

  // The first start's size is the W and H keys' default.
  const int dpi = win::ScreenDpi().y;
  if (CreateOwnWindow(0, kClassName, texts::kAppTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      CW_USEDEFAULT, CW_USEDEFAULT, win::DpiScale(settings::keys::kW.defaultValue, dpi, win::kTwips),
                      win::DpiScale(settings::keys::kH.defaultValue, dpi, win::kTwips), nullptr, nullptr) == nullptr) {
    return false;
  }
  CreateMenuBar();

  ResultPanel::Callbacks callbacks;
  callbacks.checkClicked = [this](int n) { chk_Click(n); };
  callbacks.labelClicked = [this](int slot) { lb_Click(slot); };
  callbacks.boxFocus = [this](int slot, bool got) { txt_Focus(slot, got); };
  callbacks.checkFocus = [this](int n, bool got) { chk_Focus(n, got); };
  callbacks.tabOut = [this] { ::SetFocus(txtW_.hText()); };
  if (!panel_.Create(Hwnd(), std::move(callbacks))) return false;

  // The text area's stored properties, as its layout gives them.
  textctl::PropertyBag properties;
  properties.Write(L"BorderStyle", std::int32_t{0});
  properties.Write(L"MultiLine", true);
  properties.Write(L"Mode", std::int32_t{2});
  properties.Write(L"ScrollBars", std::int32_t{3});
  properties.Write(L"Font", textctl::FontDesc{win::kUiFaceName, 9.0f, SHIFTJIS_CHARSET});
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  if (!txtW_.Create(Hwnd(), 0, 0, client.right, client.bottom - panel_.HeightPixels(), properties)) {
    return false;
  }
  Load();
  RECT now{};
  ::GetClientRect(Hwnd(), &now);
  OnSize(now.right, now.bottom);
  return true;
}

void MainWindow::Show(int showCommand) {
  ::ShowWindow(Hwnd(), startShowCommand_ != 0 ? startShowCommand_ : showCommand);
  ::UpdateWindow(Hwnd());
  win::RunStep(L"details window", [this] { OpenDetailsAtStart(); });
  win::RunStep(L"sections window", [this] { OpenSectionsAtStart(); });
}

void MainWindow::ShowNow() {
  RECT client{};
  ::GetClientRect(Hwnd(), &client);
  OnSize(client.right, client.bottom);
  Show(showCommand_);
  // The edit window's first paint asks for the gutter and ruler to be drawn over: paint that too.
  ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Under Wine a painted window reaches the screen when the thread next looks for messages; a
  // look that finds none puts it there without running anything.
  MSG msg;
  ::PeekMessageW(&msg, Hwnd(), WM_PAINT, WM_PAINT, PM_NOREMOVE);
}

void MainWindow::Load() {
  // Each step runs on its own: one that fails is skipped and the next one runs.
  // Chosen once: beside the program when its folder can be written, else under %APPDATA%.
  win::RunStep(L"settings path", [this] {
    const std::wstring folder = settings::ChooseSettingsFolder();
    iniPath_ = folder + L"\\" + settings::kSettingsFileName;
    kept_.Start(Hwnd(), folder + L"\\" + settings::kKeptTextFileName);
  });
  win::RunStep(L"group box", [this] { CreateGroupBox(); });
  win::RunStep(L"settings", [this] { LoadSettings(); });
  // A saved check-box state runs its Click, which leaves the focus on that check box, where
  // the user's first space would toggle it: the text area has the keyboard at start.
  win::RunStep(L"focus", [this] {
    lastFocus_ = nullptr;
    HWND focus = ::GetFocus();
    if (focus != nullptr && focus != txtW_.hText() && ::IsChild(Hwnd(), focus)) ::SetFocus(txtW_.hText());
  });
  // Shown before the command-line file: a long open then runs under its status, not unseen.
  if (showAtStart_) win::RunStep(L"show", [this] { ShowNow(); });
  win::RunStep(L"details window", [this] { RestoreDetails(); });
  win::RunStep(L"sections window", [this] { RestoreSections(); });
  // A write killed before its move left its temporary, which holds the text: gone at every
  // start, not only when the kept text is restored.
  win::RunStep(L"leftover temporaries", [this] { kept_.RemoveLeftovers(); });
  // A file named on the command line wins over the kept text, which stays as it is.
  win::RunStep(L"command-line file", [this] {
    if (!fOpenCmdLineFile()) RestoreKeptText();
  });
  win::RunStep(L"clipboard hook", [this] { InstallClipboardHook(); });
}

void MainWindow::CreateGroupBox() {
  RECT check{};
  ::GetWindowRect(panel_.Check(0), &check);
  ::MapWindowPoints(nullptr, panel_.Hwnd(), reinterpret_cast<POINT*>(&check), 2);
  const int checkHeight = check.bottom - check.top;
  // The inset, top and width are pixels at 96 DPI and grow with the screen's DPI like the
  // check boxes they frame: unscaled, at 144 DPI the frame ran through the check boxes' captions.
  const int dpi = win::ScreenDpi(panel_.Hwnd()).x;
  const auto scaled = [dpi](int pixelsAt96) { return win::DpiScale(pixelsAt96, dpi); };
  const RECT frame{check.left - scaled(10), scaled(2), check.left - scaled(10) + scaled(100),
                   scaled(2) + 5 * checkHeight};
  hGroupBox_ = win::MakeChild(panel_.Hwnd(), win::ChildArgs(L"Button")
                                                 .Text(texts::kGroupCountOptions)
                                                 .Style(BS_GROUPBOX)
                                                 .ExStyle(WS_EX_TRANSPARENT)
                                                 .Bounds(frame)
                                                 .Id(0)
                                                 .Font(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
}

void MainWindow::CreateMenuBar() {
  HMENU bar = ::CreateMenu();
  auto item = [](HMENU menu, int id, const wchar_t* caption) {
    ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), caption);
  };
  HMENU file = ::CreatePopupMenu();
  item(file, kFileItemBase + kFileOpen, texts::kMenuFileOpen);
  item(file, kFileItemBase + kFileSave, texts::kMenuFileSave);
  ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  item(file, kFileItemBase + kFileExit, texts::kMenuFileExit);
  ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), texts::kMenuFile);

  editMenu_ = ::CreatePopupMenu();
  item(editMenu_, kEditItemBase + kEditSelectAll, texts::kMenuEditSelectAll);
  ::AppendMenuW(editMenu_, MF_SEPARATOR, 0, nullptr);
  item(editMenu_, kEditItemBase + kEditClear, texts::kMenuEditClear);
  ::AppendMenuW(editMenu_, MF_SEPARATOR, 0, nullptr);
  item(editMenu_, kEditItemBase + kEditDetails, texts::kMenuEditDetails);
  item(editMenu_, kEditItemBase + kEditSections, texts::kMenuEditSections);
  ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(editMenu_), texts::kMenuEdit);

  // The View menu has no items and stays hidden, so it is not on the bar.
  optionMenu_ = ::CreatePopupMenu();
  item(optionMenu_, kOptionItemBase + kOptionTopmost, texts::kMenuOptionTopmost);
  item(optionMenu_, kOptionItemBase + kOptionClipboard, texts::kMenuOptionClipboard);
  ::AppendMenuW(optionMenu_, MF_SEPARATOR, 0, nullptr);
  item(optionMenu_, kOptionItemBase + kOptionSettings, texts::kMenuOptionSettings);
  item(optionMenu_, kOptionItemBase + kOptionKeepText, texts::kMenuOptionKeepText);
  ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(optionMenu_), texts::kMenuOption);

  helpMenu_ = ::CreatePopupMenu();
  item(helpMenu_, kHelpItemBase + kHelpReadMe, texts::kMenuHelpReadMe);
  item(helpMenu_, kHelpItemBase + kHelpHomePage, texts::kMenuHelpHomePage);
  item(helpMenu_, kHelpItemBase + kHelpVersion, texts::kMenuHelpVersion);
  ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(helpMenu_), texts::kMenuHelp);
  ::SetMenu(Hwnd(), bar);

  ACCEL keys[] = {
      {FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(kFileItemBase + kFileOpen)},
      {FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(kFileItemBase + kFileSave)},
      {FVIRTKEY | FCONTROL, 'A', static_cast<WORD>(kEditItemBase + kEditSelectAll)},
      {FVIRTKEY | FCONTROL, 'D', static_cast<WORD>(kEditItemBase + kEditDetails)},
      {FVIRTKEY | FCONTROL, 'Q', static_cast<WORD>(kEditItemBase + kEditSections)},
  };
  accelerators_.Reset(::CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys))));
}

void MainWindow::OnSize(int clientWidth, int clientHeight) {
  const int panelHeight = panel_.HeightPixels();
  ::MoveWindow(panel_.Hwnd(), 0, clientHeight - panelHeight, clientWidth, panelHeight, TRUE);
  // A client area lower than the panel (or a minimized window) keeps the text area's size.
  const int textHeight = clientHeight - panelHeight;
  if (textHeight >= 0) txtW_.Move(0, 0, clientWidth, textHeight);
}

SIZE MainWindow::LeastUsableSize() const {
  int width = 0;
  HWND panel = panel_.Hwnd();
  for (HWND child = ::GetWindow(panel, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&r), 2);
    width = std::max<int>(width, r.right);
  }
  // The menu bar's items, once it has been measured (before that, its rectangles are empty).
  HMENU bar = ::GetMenu(Hwnd());
  const int items = ::GetMenuItemCount(bar);
  RECT first{}, last{};
  if (items > 0 && ::GetMenuItemRect(Hwnd(), bar, 0, &first) && ::GetMenuItemRect(Hwnd(), bar, items - 1, &last)) {
    width = std::max<int>(width, last.right - first.left);
  }
  // One line of text: the text area's ruler and the edit window's frame and scroll bar, as
  // they are now, with one line in place of the edit window's client height.
  int textLine = 0;
  if (HWND edit = txtW_.hText()) {
    RECT area{}, client{};
    ::GetWindowRect(txtW_.Hwnd(), &area);
    ::GetClientRect(edit, &client);
    win::WindowDC dc(edit);
    win::SelectGuard font(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.Get(), &metrics);
    textLine = (area.bottom - area.top) - client.bottom + metrics.tmHeight;
  }
  RECT outer{0, 0, width, textLine + panel_.HeightPixels()};
  ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrW(Hwnd(), GWL_STYLE)), TRUE,
                       static_cast<DWORD>(::GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE)));
  return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_TIMER:
      if (wParam == KeptText::kTimerId) {
        kept_.OnTimer();
        return 0;
      }
      return DefaultProc(message, wParam, lParam);
    case KeptText::kWrittenMessage:
      kept_.OnWritten(static_cast<DWORD>(wParam));
      return 0;
    case WM_QUERYENDSESSION:
      // Written before answering: the session may end without another message.
      win::RunStep(L"keep text", [this] { kept_.KeepAtEnd(); });
      return TRUE;
    case WM_ENDSESSION:
      if (wParam != 0) win::RunStep(L"keep text", [this] { kept_.KeepAtEnd(); });
      return 0;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_ACTIVATE:
      // Remember where the keyboard was, so coming back to the window returns there.
      if (LOWORD(wParam) == WA_INACTIVE) lastFocus_ = ::GetFocus();
      return DefaultProc(message, wParam, lParam);
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_DRAWCLIPBOARD:
    case WM_CHANGECBCHAIN:
    case WM_DESTROY:
      // The clipboard viewer acts first; the window's default handling follows.
      clipboard_.ViewerWndProc(message, wParam, lParam);
      return DefaultProc(message, wParam, lParam);
    case WM_SETCURSOR:
      // Children pass the question up first, so this covers every control of the window.
      if (busy_) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      return DefaultProc(message, wParam, lParam);
    default:
      if (win::IsColourChange(message, wParam, lParam)) OnColoursChanged();
      return DefaultProc(message, wParam, lParam);
  }
}

void MainWindow::OnColoursChanged() {
  panel_.ColoursChanged();
  txtW_.ColoursChanged();
}

void MainWindow::OnSetFocus() {
  // The control that had the focus when the window was left gets it back; the text area the
  // first time, or when that control is gone.
  HWND target = (lastFocus_ != nullptr && ::IsChild(Hwnd(), lastFocus_)) ? lastFocus_ : txtW_.hText();
  if (target != nullptr) ::SetFocus(target);
}

void MainWindow::TabOut(bool backwards) {
  // The panel is the only other place the focus can go: its first result box, or its last
  // check box going backwards.
  panel_.FocusEnd(backwards);
}

void MainWindow::OnClose() {
  // The closing steps never cancel the close.
  // First, what cannot be had again: the text.
  win::RunStep(L"keep text", [this] { kept_.KeepAtEnd(); });
  // The first closing step: the check mark stays, so monitoring is saved as on.
  win::RunStep(L"clipboard hook", [this] { CloseClipboardHook(); });
  win::RunStep(L"settings", [this] { SaveSettings(); });
  win::RunStep(L"save details window", [this] { SaveDetails(); });
  win::RunStep(L"save sections window", [this] { SaveSections(); });
  ::DestroyWindow(Hwnd());
}

void MainWindow::OnFinalMessage() {
  if (quitOnClose_) ::PostQuitMessage(0);
}

void ProcessPendingMessages(bool includeInput) {
  const UINT flags = includeInput ? PM_REMOVE : PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, flags)) {
    if (msg.message == WM_QUIT) {
      // Leave the quit for the main loop.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

}  // namespace app
