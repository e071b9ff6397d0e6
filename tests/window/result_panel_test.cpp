// The result panel as a user reads and walks it: every count shown whole in its box, and Tab
// through its boxes and check boxes and back into the text area.
#include "main_window_fixture.h"
#include "system_input.h"

#include <string>

#include "win/gdi.h"
#include "win/screen_dpi.h"

namespace countora_test {
namespace {

using testing_support::PressOnKeyboard;
using testing_support::WaitFor;
using testing_support::WindowText;

std::string NameOf(HWND hwnd) {
  char name[64] = {};
  ::GetClassNameA(hwnd, name, 64);
  return std::string(name) + " " + std::to_string(::GetDlgCtrlID(hwnd));
}

RECT RectInPanel(HWND control, HWND panel) {
  RECT r{};
  ::GetWindowRect(control, &r);
  ::MapWindowPoints(nullptr, panel, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The pixels a box's text takes in the box's own font.
int TextWidth(HWND box, const std::wstring& text) {
  win::WindowDC dc(box);
  win::SelectGuard font(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(box, WM_GETFONT, 0, 0)));
  SIZE extent{};
  ::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
  return extent.cx;
}

TEST_F(MainWindowTest, EveryBoxShowsANineDigitCountWhole) {
  // The longest counts the window can hold, in digits as wide as the font has them.
  const std::wstring numbers[] = {L"999999999", L"888888888", L"268435456", L"100000000"};
  auto& panel = window_.Panel();
  const int dpi = win::ScreenDpi().y;
  const int middleColumn = ::MulDiv(2520, dpi, 1440);
  const RECT group = RectInPanel(window_.GroupBox(), panel.Hwnd());
  struct Position {
    int slot, left, top;  // twips, as the layout places each box
  };
  const Position positions[] = {{app::kSlotCharacters, 960, 120}, {app::kSlotBytes, 960, 480},
                                {app::kSlotLines, 960, 840},      {app::kSlotHalfWidthSpaces, 3360, 120},
                                {app::kSlotFullWidthSpaces, 3360, 480}, {app::kSlotTabs, 3360, 840}};
  for (const Position& p : positions) {
    HWND box = panel.Box(p.slot);
    const RECT at = RectInPanel(box, panel.Hwnd());
    SCOPED_TRACE(p.slot);
    EXPECT_EQ(at.left, ::MulDiv(p.left, dpi, 1440));
    EXPECT_EQ(at.top, ::MulDiv(p.top, dpi, 1440));
    EXPECT_GE(at.right - at.left, ::MulDiv(975, dpi, 1440));
    // Grown into the free space only: the next column stays clear.
    EXPECT_LT(at.right, p.left < 2520 ? middleColumn : group.left);

    RECT client{};
    ::GetClientRect(box, &client);
    const LRESULT margins = ::SendMessageW(box, EM_GETMARGINS, 0, 0);
    for (const std::wstring& number : numbers) {
      SCOPED_TRACE(number);
      panel.SetBoxText(p.slot, number);
      EXPECT_EQ(WindowText(box), number);
      EXPECT_LE(TextWidth(box, number) + LOWORD(margins) + HIWORD(margins), client.right);
      // What the box draws: its first digit and its last both inside the client area.
      const LRESULT first = ::SendMessageW(box, EM_POSFROMCHAR, 0, 0);
      const LRESULT last = ::SendMessageW(box, EM_POSFROMCHAR, number.size() - 1, 0);
      ASSERT_NE(first, -1);
      ASSERT_NE(last, -1);
      EXPECT_GE(static_cast<short>(LOWORD(first)), 0);
      EXPECT_LE(static_cast<short>(LOWORD(last)) + TextWidth(box, number.substr(number.size() - 1)),
                client.right);
    }
  }
}

TEST_F(MainWindowTest, TabWalksThePanelAndReturnsToTheText) {
  auto& panel = window_.Panel();
  HWND edit = Edit();
  // The boxes column by column as the panel shows them, then the check boxes, then the text.
  const HWND forward[] = {panel.Box(app::kSlotCharacters), panel.Box(app::kSlotBytes),
                          panel.Box(app::kSlotLines),      panel.Box(app::kSlotHalfWidthSpaces),
                          panel.Box(app::kSlotFullWidthSpaces), panel.Box(app::kSlotTabs),
                          panel.Check(0), panel.Check(1), panel.Check(2), panel.Check(3), edit};
  auto focusIs = [](HWND expected) {
    return WaitFor([expected] { return ::GetFocus() == expected; }, "the focus on " + NameOf(expected));
  };

  // A click on a check box takes the focus there; Tab goes on to the next ones and then back
  // into the text, where typing counts again.
  testing_support::Click(panel.Check(1), 5, 5);
  ASSERT_TRUE(focusIs(panel.Check(1)));
  for (int i = 8; i < 11; ++i) {
    PressOnKeyboard(VK_TAB);
    ASSERT_TRUE(focusIs(forward[i]));
  }
  PressOnKeyboard('A');
  PressOnKeyboard(VK_TAB);
  ASSERT_TRUE(WaitFor([this] { return window_.txtW().Text() == L"a\t" && Box(app::kSlotTabs) == L"1"; },
                      "Tab typed into the text and counted"));
  EXPECT_EQ(::GetFocus(), edit);

  // From the first box forward through every stop, and Shift+Tab back from each.
  ::SetFocus(forward[0]);
  ASSERT_TRUE(focusIs(forward[0]));
  for (int i = 1; i < 11; ++i) {
    PressOnKeyboard(VK_TAB);
    ASSERT_TRUE(focusIs(forward[i]));
  }
  for (int i = 9; i > 0; --i) {
    ::SetFocus(forward[i]);
    PressOnKeyboard(VK_TAB, true);
    ASSERT_TRUE(focusIs(forward[i - 1]));
  }
  PressOnKeyboard(VK_TAB, true);
  ASSERT_TRUE(focusIs(edit));
  // Nothing of the keys reached the text but the one tab typed into it.
  EXPECT_EQ(window_.txtW().Text(), L"a\t");
}

// In the text area Tab and Shift+Tab type a tab; Ctrl+Tab leaves it for the first result box
// and Ctrl+Shift+Tab for the last check box, and Tab from there goes round every control and
// back into the text.
TEST_F(MainWindowTest, CtrlTabLeavesTheTextBothWays) {
  auto& panel = window_.Panel();
  HWND edit = Edit();
  const HWND round[] = {panel.Box(app::kSlotCharacters), panel.Box(app::kSlotBytes),
                        panel.Box(app::kSlotLines),      panel.Box(app::kSlotHalfWidthSpaces),
                        panel.Box(app::kSlotFullWidthSpaces), panel.Box(app::kSlotTabs),
                        panel.Check(0), panel.Check(1), panel.Check(2), panel.Check(3), edit};
  auto focusIs = [](HWND expected) {
    return WaitFor([expected] { return ::GetFocus() == expected; }, "the focus on " + NameOf(expected));
  };
  ::SetFocus(edit);
  ASSERT_TRUE(focusIs(edit));
  PressOnKeyboard(VK_TAB);
  PressOnKeyboard(VK_TAB, /*shift=*/true);
  ASSERT_TRUE(WaitFor([this] { return window_.txtW().Text() == L"\t\t" && Box(app::kSlotTabs) == L"2"; },
                      "Tab and Shift+Tab typed into the text"));
  EXPECT_EQ(::GetFocus(), edit);

  PressOnKeyboard(VK_TAB, /*shift=*/false, /*control=*/true);
  ASSERT_TRUE(focusIs(round[0]));
  for (int i = 1; i < 11; ++i) {
    PressOnKeyboard(VK_TAB);
    ASSERT_TRUE(focusIs(round[i]));
  }
  PressOnKeyboard(VK_TAB, /*shift=*/true, /*control=*/true);
  ASSERT_TRUE(focusIs(panel.Check(3)));
  PressOnKeyboard(VK_TAB);
  ASSERT_TRUE(focusIs(edit));
  // The keys that moved the focus typed nothing.
  ASSERT_TRUE(testing_support::WaitForPostedMessages());
  EXPECT_EQ(window_.txtW().Text(), L"\t\t");
}

}  // namespace
}  // namespace countora_test
