// The 設問 window on the real main window: a typed entry sheet read back from its list, a
// double click and Enter that select an answer's body, the row that follows the caret, and
// the window found where it was after a restart.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/menu_ids.h"
#include "file_test_support.h"
#include "main_window_fixture.h"
#include "own_folder.h"
#include "sections/sections_window.h"
#include "win/colours.h"
#include "win/gdi.h"
#include "win/list_view.h"
#include "window_test_support.h"

namespace countora_test {
namespace {

using sections::SectionsWindow;
using testing_support::PressKey;
using testing_support::WaitFor;
using testing_support::WindowText;

// Three answers: at its limit, short of it, over it.
//   Q1（5字以内） あいうえお   Q2（10字以内） あいう   Q3（2字以内） かきく
const std::wstring kQ1 = L"Q1\uFF085\u5B57\u4EE5\u5185\uFF09";
const std::wstring kQ2 = L"Q2\uFF0810\u5B57\u4EE5\u5185\uFF09";
const std::wstring kQ3 = L"Q3\uFF082\u5B57\u4EE5\u5185\uFF09";
const std::wstring kSheet = kQ1 + L"\r\u3042\u3044\u3046\u3048\u304A\r" + kQ2 + L"\r\u3042\u3044\u3046\r" + kQ3 +
                            L"\r\u304B\u304D\u304F";
// Where the bodies are once the text area has made each Enter a CR LF.
constexpr DWORD kBody2Start = 28, kBody2End = 31, kBody3Start = 43, kBody3End = 46;
const std::wstring kOver = L"\u8D85\u904E";     // 超過
const std::wstring kShort = L"\u4E0D\u8DB3";    // 不足
const std::wstring kEnough = L"\u5341\u5206";   // 十分
const std::wstring kAtMost = L"\u5B57\u4EE5\u5185";  // 字以内

class SectionsWindowTest : public MainWindowTest {
 protected:
  SectionsWindow* Sections() { return window_.Sections(); }
  void OpenFromMenu() {
    ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditSections, 0);
    ASSERT_TRUE(WaitFor([this] { return Sections() != nullptr && ::IsWindowVisible(Sections()->Hwnd()); },
                        "the sections window to show"));
  }
  std::wstring Row(int row) {
    win::ListView list(Sections()->List());
    std::wstring cells;
    for (int c = 0; c < SectionsWindow::kColumnCount; ++c) cells += (c ? L"|" : L"") + list.ItemText(row, c);
    return cells;
  }
  // Waits until the list shows `expected`, one string a row, as a user would read it.
  ::testing::AssertionResult Lists(const std::vector<std::wstring>& expected) {
    auto shown = [this] {
      std::vector<std::wstring> rows;
      const int count = win::ListView(Sections()->List()).ItemCount();
      for (int r = 0; r < count; ++r) rows.push_back(Row(r));
      return rows;
    };
    ::testing::AssertionResult listed =
        WaitFor([&] { return shown() == expected; }, "the list to show " + testing::PrintToString(expected));
    if (!listed) listed << ", it shows " << testing::PrintToString(shown());
    return listed;
  }
  int SelectedRow() { return win::ListView(Sections()->List()).NextSelected(); }
  DWORD SelectionStart() {
    DWORD start = 0, end = 0;
    ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start;
  }
  DWORD SelectionEnd() {
    DWORD start = 0, end = 0;
    ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end;
  }
};

TEST_F(SectionsWindowTest, TypedAnswersAreListedJudgedAndSelectable) {
  // The item right after 詳細 in the 編集 menu.
  HMENU edit = window_.EditMenu();
  const int count = ::GetMenuItemCount(edit);
  ASSERT_GE(count, 2);
  wchar_t caption[64] = {};
  ::GetMenuStringW(edit, static_cast<UINT>(count - 1), caption, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(caption), L"\u8A2D\u554F\u3054\u3068\u306E\u6587\u5B57\u6570(&Q)...\tCtrl+Q");
  EXPECT_EQ(::GetMenuItemID(edit, count - 1), static_cast<UINT>(app::kEditItemBase + app::kEditSections));
  EXPECT_EQ(::GetMenuItemID(edit, count - 2), static_cast<UINT>(app::kEditItemBase + app::kEditDetails));
  OpenFromMenu();
  EXPECT_EQ(WindowText(Sections()->Hwnd()), L"Countora \u8A2D\u554F");
  ::SetForegroundWindow(window_.Hwnd());
  ::SetFocus(Edit());
  Type(kSheet);
  ASSERT_TRUE(Lists({kQ1 + L"|5|5" + kAtMost + L"|100%|" + kEnough,
                     kQ2 + L"|3|10" + kAtMost + L"|30%|" + kShort,
                     kQ3 + L"|3|2" + kAtMost + L"|150%|" + kOver}));
  EXPECT_EQ(WindowText(Sections()->Summary()), L"3 \u554F (\u8D85\u904E 1\u3001\u4E0D\u8DB3 1)");
  // The caret is at the end of the last answer.
  EXPECT_TRUE(WaitFor([this] { return SelectedRow() == 2; }, "the last row selected"));

  // A character more in the first body is over its limit, and only its row changed.
  ::SendMessageW(Edit(), EM_SETSEL, 15, 15);
  const int redrawnBefore = Sections()->RowsRedrawn();
  Type(L"\u304B");
  EXPECT_TRUE(Lists({kQ1 + L"|6|5" + kAtMost + L"|120%|" + kOver,
                     kQ2 + L"|3|10" + kAtMost + L"|30%|" + kShort,
                     kQ3 + L"|3|2" + kAtMost + L"|150%|" + kOver}));
  EXPECT_EQ(Sections()->RowsRedrawn() - redrawnBefore, 1);
  EXPECT_TRUE(WaitFor([this] { return SelectedRow() == 0; }, "the row of the caret's answer selected"));
  EXPECT_EQ(WindowText(Sections()->Summary()), L"3 \u554F (\u8D85\u904E 2\u3001\u4E0D\u8DB3 1)");
  PressKey(Edit(), VK_BACK);
  WaitForCount();
  ASSERT_TRUE(Lists({kQ1 + L"|5|5" + kAtMost + L"|100%|" + kEnough,
                     kQ2 + L"|3|10" + kAtMost + L"|30%|" + kShort,
                     kQ3 + L"|3|2" + kAtMost + L"|150%|" + kOver}));

  // A double click on the second row selects its body in the text area.
  HWND list = Sections()->List();
  RECT row{};
  ASSERT_TRUE(win::ListView(list).ItemRect(1, row));
  const LPARAM at = MAKELPARAM(row.left + 10, (row.top + row.bottom) / 2);
  ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(list, WM_LBUTTONUP, 0, at);
  ::PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ::PostMessageW(list, WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(WaitFor([this] { return SelectionStart() == kBody2Start && SelectionEnd() == kBody2End; },
                      "the second body selected"));
  EXPECT_EQ(::GetFocus(), Edit());

  // Enter on the third row, through the message loop's hook, selects the third body.
  win::ListView(list).SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ::SetForegroundWindow(Sections()->Hwnd());
  ::SetFocus(list);
  MSG enter{list, WM_KEYDOWN, VK_RETURN, 0x001C0001, 0, {}};
  EXPECT_TRUE(window_.IsSectionsMessage(&enter));
  ASSERT_TRUE(WaitFor([this] { return SelectionStart() == kBody3Start && SelectionEnd() == kBody3End; },
                      "Enter to select the third body"));

  // The caret moved by keys: up one line is the third heading's line (still its answer), up
  // three is in the second answer, Ctrl+Home the first.
  PressKey(Edit(), VK_UP);
  EXPECT_TRUE(WaitFor([this] { return SelectedRow() == 2; }, "the third row still selected"));
  PressKey(Edit(), VK_UP);
  PressKey(Edit(), VK_UP);
  EXPECT_TRUE(WaitFor([this] { return SelectedRow() == 1; }, "the second row selected"));
  {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    PressKey(Edit(), VK_HOME);
    EXPECT_TRUE(WaitFor([this] { return SelectionStart() == 0; }, "Ctrl+Home"));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
  }
  EXPECT_TRUE(WaitFor([this] { return SelectedRow() == 0; }, "the first row selected"));

  // Clear empties the list.
  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditClear, 0);
  EXPECT_TRUE(Lists({}));
  EXPECT_EQ(WindowText(Sections()->Summary()), L"\u8A2D\u554F\u306F\u3042\u308A\u307E\u305B\u3093");

  // Esc in the list closes the window, as in a dialog.
  ::SetForegroundWindow(Sections()->Hwnd());
  ::SetFocus(list);
  MSG escape{list, WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
  EXPECT_TRUE(window_.IsSectionsMessage(&escape));
  EXPECT_TRUE(WaitFor([this] { return !::IsWindowVisible(Sections()->Hwnd()); }, "Esc to close the window"));
  EXPECT_FALSE(Sections()->IsOpen());
}

// A body far down the text is scrolled into view when its row is double-clicked.
TEST_F(SectionsWindowTest, DoubleClickScrollsTheBodyIntoView) {
  std::wstring text = kQ1 + L"\r\n";
  for (int i = 0; i < 200; ++i) text += L"\u3042\r\n";
  text += kQ2 + L"\r\n\u3044\u3046";
  SetTextAndCount(text);
  ::SendMessageW(Edit(), EM_SETSEL, 0, 0);
  ::SendMessageW(Edit(), EM_SCROLLCARET, 0, 0);
  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditSections, 0);
  ASSERT_NE(Sections(), nullptr);
  HWND list = Sections()->List();
  ASSERT_TRUE(WaitFor([&] { return win::ListView(list).ItemCount() == 2; }, "two rows"));
  ASSERT_EQ(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  RECT row{};
  ASSERT_TRUE(win::ListView(list).ItemRect(1, row));
  const LPARAM at = MAKELPARAM(row.left + 10, (row.top + row.bottom) / 2);
  ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(list, WM_LBUTTONUP, 0, at);
  ::PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ::PostMessageW(list, WM_LBUTTONUP, 0, at);
  const auto bodyStart = static_cast<DWORD>(text.size() - 2);
  ASSERT_TRUE(WaitFor([&] { return SelectionStart() == bodyStart && SelectionEnd() == bodyStart + 2; },
                      "the second body selected"));
  // The body's line (202, from 0) is among the lines the text area shows.
  RECT client{};
  ::GetClientRect(Edit(), &client);
  const LRESULT last = ::SendMessageW(Edit(), EM_CHARFROMPOS, 0, MAKELPARAM(client.left + 1, client.bottom - 2));
  const int first = static_cast<int>(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0));
  EXPECT_LE(first, 202);
  EXPECT_GE(static_cast<int>(HIWORD(last)), 202);
}

// The check boxes count the bodies as they count the text; text before the first heading is
// an answer of its own.
TEST_F(SectionsWindowTest, CheckBoxesAndTheUntitledAnswer) {
  SetTextAndCount(L"\u524D\u66F8\u304D\r\n\u25A0\u5FD7\u671B\u52D5\u6A5F 10\u5B57\u7A0B\u5EA6\r\n"
                  L"\u3042\u3044\r\n\u3046\u3048\u3000\u304A\u304B\u304D\u304F\u3051");
  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditSections, 0);
  ASSERT_NE(Sections(), nullptr);
  const std::wstring untitled = L"(\u898B\u51FA\u3057\u306A\u3057)|3|||";
  const std::wstring heading = L"\u25A0\u5FD7\u671B\u52D5\u6A5F 10\u5B57\u7A0B\u5EA6";
  const std::wstring about = L"10\u5B57\u7A0B\u5EA6";
  const std::wstring within = L"\u7BC4\u56F2\u5185";  // 範囲内
  const std::wstring many = L"\u591A\u3044";        // 多い
  ASSERT_TRUE(Lists({untitled, heading + L"|10|" + about + L"|100%|" + within}));
  window_.SetCheckValue(0, BST_CHECKED);  // line breaks counted
  EXPECT_TRUE(Lists({untitled, heading + L"|11|" + about + L"|110%|" + within}));
  window_.SetCheckValue(2, BST_UNCHECKED);  // full-width spaces not counted
  EXPECT_TRUE(Lists({untitled, heading + L"|10|" + about + L"|100%|" + within}));
  window_.SetCheckValue(2, BST_CHECKED);
  SetTextAndCount(window_.txtW().Text() + L"\u3053");
  EXPECT_TRUE(Lists({untitled, heading + L"|12|" + about + L"|120%|" + many}));
}

// The pixels of one colour in a rectangle of the screen, as the display shows it.
int PixelsOf(const RECT& screenArea, COLORREF colour) {
  const int width = screenArea.right - screenArea.left, height = screenArea.bottom - screenArea.top;
  win::WindowDC screen(nullptr);
  win::MemoryDC memory(screen.Get());
  std::uint32_t* bits = nullptr;
  win::BitmapOwner bitmap(testing_support::MakeScreenBitmap(memory.Get(), width, height, bits));
  if (!bitmap) return -1;
  {
    win::SelectGuard select(memory.Get(), bitmap.Get());
    ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), screenArea.left, screenArea.top, SRCCOPY);
    ::GdiFlush();
  }
  const std::uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  int found = 0;
  for (int i = 0; i < width * height; ++i) found += (bits[i] & 0xFFFFFF) == wanted ? 1 : 0;
  return found;
}

COLORREF Colour(win::Paint element) { return win::ColoursOf(element).text; }

// 超過 and 不足 are drawn in their colours; the other rows are not.
TEST_F(SectionsWindowTest, OverAndShortRowsAreDrawnInTheirColours) {
  SetTextAndCount(kQ1 + L"\r\n\u3042\u3044\u3046\u3048\u304A\r\n" + kQ2 + L"\r\n\u3042\u3044\u3046\r\n" + kQ3 +
                  L"\r\n\u304B\u304D\u304F");
  ::SendMessageW(Edit(), EM_SETSEL, 0, 0);  // the first row selected, so the others show their colours
  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditSections, 0);
  ASSERT_NE(Sections(), nullptr);
  HWND list = Sections()->List();
  ASSERT_TRUE(WaitFor([&] { return win::ListView(list).ItemCount() == 3 && SelectedRow() == 0; }, "three rows"));
  auto rowOnScreen = [list](int row) {
    RECT r{};
    win::ListView(list).ItemRect(row, r);
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  ASSERT_TRUE(testing_support::PumpPainted(Sections()->Hwnd()));
  const struct {
    int row;
    COLORREF colour;
    bool drawn;
  } cases[] = {
      {1, Colour(win::Paint::ShortRow), true}, {2, Colour(win::Paint::OverRow), true},
      {1, Colour(win::Paint::OverRow), false}, {2, Colour(win::Paint::ShortRow), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    if (c.drawn) {
      EXPECT_TRUE(WaitFor([&] { return PixelsOf(rowOnScreen(c.row), c.colour) > 0; }, "the row's colour"));
    } else {
      EXPECT_EQ(PixelsOf(rowOnScreen(c.row), c.colour), 0);
    }
  }
  // Under high contrast the rows keep the system's pair: the verdict alone says it.
  const COLORREF red = Colour(win::Paint::OverRow);
  win::SetHighContrastForTest(1);
  ::InvalidateRect(list, nullptr, TRUE);
  ASSERT_TRUE(testing_support::PumpPainted(Sections()->Hwnd()));
  EXPECT_TRUE(WaitFor([&] { return PixelsOf(rowOnScreen(2), red) == 0; }, "no red under high contrast"));
  win::SetHighContrastForTest(-1);
}

// Where it was, and open, after a restart; a start with it closed keeps the place for Ctrl+Q.
TEST_F(SectionsWindowTest, FoundWhereItWasAfterARestart) {
  if (!testing_support::RunsInOwnFolder()) return;
  OpenFromMenu();
  ::MoveWindow(Sections()->Hwnd(), 130, 90, 430, 260, TRUE);
  ::SendMessageW(window_.Hwnd(), WM_CLOSE, 0, 0);
  for (bool openAtStart : {true, false}) {
    SCOPED_TRACE(openAtStart);
    app::MainWindow again;
    ASSERT_TRUE(testing_support::StartMainWindow(again));
    if (openAtStart) {
      ASSERT_TRUE(WaitFor([&] { return again.Sections() != nullptr && again.Sections()->IsOpen(); },
                          "the sections window at start"));
      EXPECT_EQ(::GetWindow(again.Sections()->Hwnd(), GW_OWNER), again.Hwnd());
      // Shown without taking the keyboard from the text area.
      EXPECT_EQ(::GetFocus(), again.txtW().hText());
    } else {
      ASSERT_TRUE(again.Sections() == nullptr || !again.Sections()->IsOpen());
      MSG key{again.txtW().hText(), WM_KEYDOWN, 'Q', 0x00100001, 0, {}};
      BYTE keys[256] = {};
      ::GetKeyboardState(keys);
      keys[VK_CONTROL] = 0x80;
      ::SetKeyboardState(keys);
      EXPECT_TRUE(::TranslateAcceleratorW(again.Hwnd(), again.Accelerators(), &key));
      keys[VK_CONTROL] = 0;
      ::SetKeyboardState(keys);
      ASSERT_TRUE(WaitFor([&] { return again.Sections() != nullptr && again.Sections()->IsOpen(); }, "Ctrl+Q"));
    }
    const RECT placed = again.Sections()->Bounds();
    EXPECT_EQ(placed.left, 130);
    EXPECT_EQ(placed.top, 90);
    EXPECT_EQ(placed.right - placed.left, 430);
    EXPECT_EQ(placed.bottom - placed.top, 260);
    // The first run closes it before it ends: the next start finds it closed.
    if (openAtStart) again.Sections()->Close();
    ::SendMessageW(again.Hwnd(), WM_CLOSE, 0, 0);
  }
}

}  // namespace
}  // namespace countora_test
