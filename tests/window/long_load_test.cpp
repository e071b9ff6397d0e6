// What the main window shows while it takes in a file: the status, the busy cursor and the new
// text's counts before the long step, and after it the same counts, counted, even when the
// user clicked a menu while waiting.
#include "file_test_support.h"
#include "main_window_fixture.h"
#include "system_input.h"

#include <string>

namespace countora_test {
namespace {

using testing_support::WaitFor;
using testing_support::WindowText;

const std::wstring kOpening = L"\u30D5\u30A1\u30A4\u30EB\u30AA\u30FC\u30D7\u30F3\u4E2D ...";  // "ファイルオープン中 ..."

// What a user saw at two moments: when the text area took in the text (the long step of an
// open) and when the menu clicked during it opened.
struct Seen {
  HWND edit = nullptr;
  HWND mainWindow = nullptr;
  HWND status = nullptr;
  POINT menuClick{};
  bool loading = false;
  std::wstring statusWhileLoading;
  bool statusPainted = false;
  std::wstring countsWhileLoading;
  bool boxesPainted = false;
  HWND panel = nullptr;
  HCURSOR cursorWhileLoading = nullptr;
  bool menuOpened = false;
  std::wstring statusAtMenu;
  std::wstring countsAtMenu;
  std::function<std::wstring()> counts;
};
Seen* g_seen = nullptr;

LRESULT CALLBACK WatchMessages(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && g_seen != nullptr) {
    Seen& seen = *g_seen;
    if (call->hwnd == seen.edit && call->message == WM_SETTEXT && !seen.loading) {
      seen.loading = true;
      seen.statusWhileLoading = WindowText(seen.status);
      seen.statusPainted = ::GetUpdateRect(seen.status, nullptr, FALSE) == FALSE;
      seen.countsWhileLoading = seen.counts();
      seen.boxesPainted = ::GetUpdateRect(seen.panel, nullptr, FALSE) == FALSE;
      for (HWND child = ::GetWindow(seen.panel, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetUpdateRect(child, nullptr, FALSE)) seen.boxesPainted = false;
      }
      seen.cursorWhileLoading = ::GetCursor();
      // The user clicks the File menu while the window is busy.
      testing_support::ClickOnScreen(seen.menuClick);
    } else if (call->hwnd == seen.mainWindow && call->message == WM_ENTERMENULOOP && !seen.menuOpened) {
      seen.menuOpened = true;
      seen.statusAtMenu = WindowText(seen.status);
      seen.countsAtMenu = seen.counts();
    } else if (call->hwnd == seen.mainWindow && call->message == WM_ENTERIDLE && seen.menuOpened) {
      ::EndMenu();
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MainWindowTest, LongLoadShowsItIsBusyAndEndsWithTheNewCounts) {
  const std::wstring folder = testing_support::MakeTempFolder();
  const std::wstring path = folder + L"\\new.txt";
  // Shift_JIS: "日本語" and a line break, then "abc".
  ASSERT_TRUE(file_testing::WriteBytes(path, "\x93\xfa\x96\x7b\x8c\xea\r\nabc"));
  SetTextAndCount(L"old text");
  const std::wstring oldCounts = Counts();

  Seen seen;
  seen.edit = Edit();
  seen.mainWindow = window_.Hwnd();
  seen.status = window_.Panel().Status();
  seen.panel = window_.Panel().Hwnd();
  seen.counts = [this] { return Counts(); };
  RECT fileMenu{};
  ASSERT_TRUE(::GetMenuItemRect(window_.Hwnd(), ::GetMenu(window_.Hwnd()), 0, &fileMenu));
  seen.menuClick = POINT{(fileMenu.left + fileMenu.right) / 2, (fileMenu.top + fileMenu.bottom) / 2};
  g_seen = &seen;
  HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, WatchMessages, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);

  window_.sReadText(path);
  const bool opened = testing_support::PumpUntil([&] { return seen.menuOpened; });
  ::UnhookWindowsHookEx(hook);
  g_seen = nullptr;
  file_testing::RemoveFolder(folder);

  ASSERT_TRUE(seen.loading);
  EXPECT_EQ(seen.statusWhileLoading, kOpening);
  EXPECT_TRUE(seen.statusPainted);
  // The new text's counts were on the screen before the text area took the text in, and the
  // recount after it changed none of them.
  EXPECT_EQ(seen.countsWhileLoading, L"6,9,2,0,0,0");
  EXPECT_TRUE(seen.boxesPainted);
  EXPECT_EQ(seen.cursorWhileLoading, ::LoadCursorW(nullptr, IDC_WAIT));
  EXPECT_NE(::GetCursor(), seen.cursorWhileLoading);
  ASSERT_TRUE(opened) << "waited for the File menu clicked during the load to open";
  // The menu opened on the counts of the new text, counted.
  EXPECT_EQ(seen.statusAtMenu, kCounted);
  EXPECT_EQ(seen.countsAtMenu, seen.countsWhileLoading);
  EXPECT_NE(seen.countsAtMenu, oldCounts);
  EXPECT_EQ(Status(), kCounted);
}

// The start-up of a program given a file: the window is on the screen, painted, while the text
// goes in.
struct StartSeen {
  app::MainWindow* window = nullptr;
  std::wstring text;
  bool loading = false;
  bool visible = false;
  bool painted = false;
  std::string unpainted;  // the class names of the children still to paint
  std::wstring status;
};
StartSeen* g_start = nullptr;

BOOL CALLBACK NoteUnpainted(HWND child, LPARAM lParam) {
  if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE)) {
    char name[64] = {};
    ::GetClassNameA(child, name, 64);
    *reinterpret_cast<std::string*>(lParam) += std::string(name) + " ";
  }
  return TRUE;
}

LRESULT CALLBACK WatchStart(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && g_start != nullptr && call->message == WM_SETTEXT && call->lParam != 0 &&
      call->hwnd == g_start->window->txtW().hText() && !g_start->loading &&
      g_start->text == reinterpret_cast<const wchar_t*>(call->lParam)) {
    StartSeen& seen = *g_start;
    HWND main = seen.window->Hwnd();
    seen.loading = true;
    seen.visible = ::IsWindowVisible(main) != FALSE;
    seen.painted = ::GetUpdateRect(main, nullptr, FALSE) == FALSE;
    ::EnumChildWindows(main, NoteUnpainted, reinterpret_cast<LPARAM>(&seen.unpainted));
    seen.status = WindowText(seen.window->Panel().Status());
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(StartUp, ShowsThePaintedWindowBeforeTheCommandLineFileGoesIn) {
  ::DeleteFileW(testing_support::SettingsPathBesideProgram().c_str());
  const std::wstring folder = testing_support::MakeTempFolder();
  const std::wstring path = folder + L"\\start.txt";
  ASSERT_TRUE(file_testing::WriteBytes(path, "\x93\xfa\x96\x7b\x8c\xea\r\nabc"));
  app::MainWindow window;
  StartSeen seen;
  seen.window = &window;
  seen.text = L"\u65E5\u672C\u8A9E\r\nabc";
  g_start = &seen;
  HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, WatchStart, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  app::MainWindow::StartOptions options;
  options.commandLine = L"\"" + path + L"\"";
  options.show = true;
  const bool created = testing_support::CreateMainWindow(window, options);
  ::UnhookWindowsHookEx(hook);
  g_start = nullptr;
  file_testing::RemoveFolder(folder);
  ASSERT_TRUE(created);

  ASSERT_TRUE(seen.loading);
  EXPECT_TRUE(seen.visible);
  EXPECT_TRUE(seen.painted);
  EXPECT_EQ(seen.unpainted, "");
  EXPECT_EQ(seen.status, kOpening);
  // Start-up ends with the file's text in and counted.
  EXPECT_EQ(window.txtW().Text(), seen.text);
  EXPECT_EQ(WindowText(window.Panel().Status()), kCounted);
  EXPECT_EQ(WindowText(window.Panel().Box(app::kSlotCharacters)), L"6");
}

}  // namespace
}  // namespace countora_test
