// The result panel and the Edit menu as a user works them: a label click selects its count
// for copying, the focus colours and the red rule, select all, Clear on red boxes, and the
// Edit menu on a right-button release over the gutter or the ruler.
#include <string>

#include "app/menu_ids.h"
#include "main_window_fixture.h"
#include "system_input.h"

namespace countora_test {
namespace {

using testing_support::WaitFor;
using testing_support::WaitForPostedMessages;

constexpr COLORREF kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0);
constexpr COLORREF kCyan = RGB(170, 255, 255), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);

POINT CentreOnScreen(HWND control) {
  RECT r{};
  ::GetWindowRect(control, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Ctrl held round a key, through the system's queue like a keyboard.
void PressWithControl(WORD virtualKey) {
  INPUT inputs[4] = {};
  const WORD keys[4] = {VK_CONTROL, virtualKey, virtualKey, VK_CONTROL};
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = keys[i];
    inputs[i].ki.wScan = static_cast<WORD>(::MapVirtualKeyW(keys[i], MAPVK_VK_TO_VSC));
    inputs[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
  }
  ::SendInput(4, inputs, sizeof(INPUT));
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!::OpenClipboard(nullptr)) return L"(busy)";
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = units;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

void EmptyTheClipboard() {
  if (::OpenClipboard(nullptr)) {
    ::EmptyClipboard();
    ::CloseClipboard();
  }
}

class PanelTest : public MainWindowTest {
 protected:
  app::ResultPanel& Panel() { return window_.Panel(); }
  COLORREF LabelColour(int slot) { return Panel().CaptionColor(Panel().Label(slot)); }
  ::testing::AssertionResult FocusOn(HWND control, const char* what) {
    return WaitFor([control] { return ::GetFocus() == control; }, std::string("the focus on ") + what);
  }
  // Messages as the program's own loop runs them, accelerators first (see app/main.cpp).
  ::testing::AssertionResult RunLikeTheProgramUntil(const std::function<bool()>& done, const char* what) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
      if (::GetTickCount() - start > testing_support::kWaitDeadlineMs) {
        return ::testing::AssertionFailure() << "waited for " << what;
      }
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (::TranslateAcceleratorW(window_.Hwnd(), window_.Accelerators(), &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(PanelTest, ALabelClickSelectsItsCountForCopying) {
  Type(L"hello world");
  ASSERT_EQ(Box(app::kSlotBytes), L"11");
  struct Row {
    const char* name;
    int clicks;
  };
  // A double click selects the count once, exactly as a single click.
  for (const Row& row : {Row{"Click", 1}, Row{"DoubleClick", 2}}) {
    SCOPED_TRACE(row.name);
    ::SetFocus(Edit());
    EmptyTheClipboard();
    for (int i = 0; i < row.clicks; ++i) testing_support::ClickOnScreen(CentreOnScreen(Panel().Label(app::kSlotBytes)));
    HWND box = Panel().Box(app::kSlotBytes);
    ASSERT_TRUE(FocusOn(box, "the bytes box"));
    ASSERT_TRUE(WaitForPostedMessages());
    DWORD start = 1, end = 0;
    ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 2u);
    EXPECT_EQ(LabelColour(app::kSlotBytes), kBlue);
    EXPECT_EQ(Panel().BoxBackColor(app::kSlotBytes), kCyan);
    EXPECT_EQ(LabelColour(app::kSlotCharacters), kBlack);

    PressWithControl('C');
    EXPECT_TRUE(WaitFor([] { return ClipboardText() == L"11"; }, "the number on the clipboard"));
    EXPECT_EQ(Box(app::kSlotBytes), L"11") << "the box is read-only";
  }
  // Leaving the box: black caption, white box.
  ::SetFocus(Edit());
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(LabelColour(app::kSlotBytes), kBlack);
  EXPECT_EQ(Panel().BoxBackColor(app::kSlotBytes), kWhite);
}

TEST_F(PanelTest, FocusNeverChangesARedBoxButACountDoes) {
  window_.SetLimit(app::kSlotCharacters, L"3");
  Type(L"abcd");
  ASSERT_EQ(Panel().BoxBackColor(app::kSlotCharacters), kRed);

  // A red box that gets and loses the focus stays red; only its label changes.
  testing_support::ClickOnScreen(CentreOnScreen(Panel().Label(app::kSlotCharacters)));
  ASSERT_TRUE(FocusOn(Panel().Box(app::kSlotCharacters), "the characters box"));
  EXPECT_EQ(LabelColour(app::kSlotCharacters), kBlue);
  EXPECT_EQ(Panel().BoxBackColor(app::kSlotCharacters), kRed);

  // While it keeps the focus, a count gives it the count's colour: normal, then red again.
  window_.txtW().SetText(L"ab");
  testing_support::PressKey(Edit(), VK_RIGHT);
  WaitForCount();
  EXPECT_EQ(::GetFocus(), Panel().Box(app::kSlotCharacters));
  EXPECT_EQ(Panel().BoxBackColor(app::kSlotCharacters), ::GetSysColor(COLOR_WINDOW));
  window_.txtW().SetText(L"abcdef");
  testing_support::PressKey(Edit(), VK_RIGHT);
  WaitForCount();
  EXPECT_EQ(Panel().BoxBackColor(app::kSlotCharacters), kRed);

  ::SetFocus(Edit());
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(LabelColour(app::kSlotCharacters), kBlack);
  EXPECT_EQ(Panel().BoxBackColor(app::kSlotCharacters), kRed);

  // Boxes 5 to 7 have no limit: a count leaves their focus colour alone.
  testing_support::ClickOnScreen(CentreOnScreen(Panel().Label(app::kSlotTabs)));
  ASSERT_TRUE(FocusOn(Panel().Box(app::kSlotTabs), "the tabs box"));
  EXPECT_EQ(Panel().BoxBackColor(app::kSlotTabs), kCyan);
  window_.txtW().SetText(L"a\tb");
  testing_support::PressKey(Edit(), VK_RIGHT);
  WaitForCount();
  EXPECT_EQ(Box(app::kSlotTabs), L"1");
  EXPECT_EQ(Panel().BoxBackColor(app::kSlotTabs), kCyan);
}

TEST_F(PanelTest, CheckBoxCaptionsShowTheFocus) {
  testing_support::ClickOnScreen(CentreOnScreen(Panel().Check(1)));
  ASSERT_TRUE(FocusOn(Panel().Check(1), "the half-width spaces check box"));
  EXPECT_EQ(Panel().CaptionColor(Panel().Check(1)), kBlue);
  EXPECT_EQ(window_.CheckValue(1), BST_UNCHECKED) << "the click unchecked it";
  testing_support::PressOnKeyboard(VK_TAB);
  ASSERT_TRUE(FocusOn(Panel().Check(2), "the full-width spaces check box"));
  EXPECT_EQ(Panel().CaptionColor(Panel().Check(1)), kBlack);
  EXPECT_EQ(Panel().CaptionColor(Panel().Check(2)), kBlue);
  ::SetFocus(Edit());
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(Panel().CaptionColor(Panel().Check(2)), kBlack);
}

TEST_F(PanelTest, ClearEmptiesRedBoxesToTheWindowColour) {
  for (int slot : {app::kSlotCharacters, app::kSlotLines, app::kSlotBytes}) window_.SetLimit(slot, L"0");
  Type(L"a b");
  for (int slot : {app::kSlotCharacters, app::kSlotLines, app::kSlotBytes}) {
    ASSERT_EQ(Panel().BoxBackColor(slot), kRed) << slot;
  }
  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditClear, 0);
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(Counts(), L",,,,,");
  EXPECT_EQ(Status(), L"");
  for (int slot : {app::kSlotCharacters, app::kSlotLines, app::kSlotBytes}) {
    EXPECT_EQ(Panel().BoxBackColor(slot), ::GetSysColor(COLOR_WINDOW)) << slot;
  }
}

// Edit > Clear chosen with the keyboard leaves every box blank, as with the mouse: the key-up
// of the Enter that chose the item is no input to the text.
TEST_F(PanelTest, ClearFromTheKeyboardLeavesTheBoxesBlank) {
  Type(L"abc");
  ::SetFocus(Edit());
  ASSERT_TRUE(FocusOn(Edit(), "the text"));
  // Alt+E opens the menu on 全て選択; Down goes past the separator to クリア, Enter chooses it.
  const struct {
    WORD key;
    bool up;
  } keys[] = {{VK_MENU, false}, {'E', false}, {'E', true}, {VK_MENU, true},
              {VK_DOWN, false}, {VK_DOWN, true}, {VK_RETURN, false}, {VK_RETURN, true}};
  INPUT inputs[std::size(keys)] = {};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = keys[i].key;
    inputs[i].ki.wScan = static_cast<WORD>(::MapVirtualKeyW(keys[i].key, MAPVK_VK_TO_VSC));
    inputs[i].ki.dwFlags = keys[i].up ? KEYEVENTF_KEYUP : 0;
  }
  ::SendInput(static_cast<UINT>(std::size(inputs)), inputs, sizeof(INPUT));
  ASSERT_TRUE(RunLikeTheProgramUntil([this] { return window_.txtW().Text().empty(); }, "the text cleared"));
  ASSERT_TRUE(RunLikeTheProgramUntil([] { return (::GetAsyncKeyState(VK_RETURN) & 0x8000) == 0; },
                                     "Enter released"));
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(Counts(), L",,,,,");
  EXPECT_EQ(Status(), L"");
  // The next key in the text counts the empty text.
  testing_support::PressOnKeyboard(VK_LEFT);
  ASSERT_TRUE(RunLikeTheProgramUntil([this] { return Counts() == L"0,0,1,0,0,0"; }, "the empty text counted"));
}

TEST_F(PanelTest, SelectAllFromTheMenuAndWithCtrlA) {
  window_.txtW().SetText(L"one\r\ntwo");
  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditSelectAll, 0);
  EXPECT_EQ(window_.txtW().SelText(), L"one\r\ntwo");

  // Ctrl+A is the menu item's shortcut wherever the focus is, a result box included.
  window_.txtW().SetSelStart(0);
  window_.txtW().SetSelLength(0);
  ::SetFocus(Panel().Box(app::kSlotTabs));
  ASSERT_TRUE(FocusOn(Panel().Box(app::kSlotTabs), "the tabs box"));
  PressWithControl('A');
  EXPECT_TRUE(RunLikeTheProgramUntil([this] { return window_.txtW().SelText() == L"one\r\ntwo"; },
                                     "Ctrl+A to select the whole text"));
}

// --- The Edit menu over the text control's own surface ---

HWND g_popupMenu = nullptr;
HMENU g_popupShown = nullptr;

// Runs inside the popup menu's loop: notes which menu shows and closes it with Escape.
void CALLBACK CloseThePopup(HWND, UINT, UINT_PTR, DWORD) {
  HWND menu = ::FindWindowW(L"#32768", nullptr);
  if (menu == nullptr || !::IsWindowVisible(menu) || g_popupMenu != nullptr) return;
  g_popupMenu = menu;
  g_popupShown = reinterpret_cast<HMENU>(::SendMessageW(menu, MN_GETHMENU, 0, 0));
  ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(PanelTest, RightReleaseOverGutterOrRulerPopsUpTheEditMenu) {
  window_.txtW().SetText(L"first line\r\nsecond line");
  ASSERT_TRUE(testing_support::WaitForPainted(window_.Hwnd()));
  HWND surface = window_.txtW().Hwnd();
  struct Row {
    const char* name;
    POINT at;  // in the text control's surface
    bool right;
    bool menu;
  };
  const Row rows[] = {
      {"RightOnTheGutter", {15, 40}, true, true},
      {"RightOnTheRuler", {120, 8}, true, true},
      {"LeftOnTheGutter", {15, 40}, false, false},
      {"LeftOnTheRuler", {120, 8}, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    g_popupMenu = nullptr;
    g_popupShown = nullptr;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &CloseThePopup);
    testing_support::Click(surface, row.at.x, row.at.y, row.right);
    if (row.menu) {
      EXPECT_TRUE(WaitFor([] { return g_popupMenu != nullptr && !::IsWindowVisible(g_popupMenu); },
                          "the Edit menu to pop up and close"));
      EXPECT_EQ(g_popupShown, window_.EditMenu());
    } else {
      ASSERT_TRUE(WaitForPostedMessages());
      EXPECT_EQ(g_popupMenu, nullptr) << "a left release opens nothing";
    }
    ::KillTimer(nullptr, timer);
  }
}

}  // namespace
}  // namespace countora_test
