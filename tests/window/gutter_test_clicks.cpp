// Clicks in the gutter and on the ruler select lines and columns; the line routines behind them;
// and on the main window, a right click on the gutter opens the Edit menu.
#include "gutter_test_support.h"
#include "main_window_fixture.h"

namespace gutter_testing {
namespace {

class GutterClicks : public GutterTest {
 protected:
  void SetUp() override {
    GutterTest::SetUp();
    control_.SetText(L"one\r\ntwo\r\nthree\r\nfour");
    Redraw();
    lineHeight_ = EditLineHeight();
  }
  // The middle of line `line` (1-based) in the gutter.
  int RowY(int line) const { return 16 + (line - 1) * lineHeight_ + lineHeight_ / 2; }
  int lineHeight_ = 0;
};

TEST_F(GutterClicks, ANumberSelectsItsLineWithTheLineBreak) {
  ClickAt(20, RowY(3));
  EXPECT_EQ(control_.SelStart(), 10);
  EXPECT_EQ(control_.SelText(), L"three\r\n");
  EXPECT_EQ(::GetFocus(), Edit());
  // The host heard both, down first and before the selection changed.
  ASSERT_EQ(host_.mouse.size(), 2u);
  EXPECT_TRUE(host_.mouse[0].down);
  EXPECT_EQ(host_.mouse[0].button, 1);
  EXPECT_EQ(host_.mouse[0].x, 20.0f);
  EXPECT_EQ(host_.mouse[0].y, static_cast<float>(RowY(3)));
  EXPECT_EQ(host_.mouse[0].selStartAtEvent, 0);
  EXPECT_FALSE(host_.mouse[1].down);
  // Typing replaces the line.
  testing_support::TypeText(Edit(), L"X");
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(control_.Text(), L"one\r\ntwo\r\nXfour");
}

TEST_F(GutterClicks, TheLastLineAndBelowItSelectToTheEndOfTheText) {
  ClickAt(20, RowY(4));
  EXPECT_EQ(control_.SelText(), L"four");
  ClickAt(20, RowY(1));
  EXPECT_EQ(control_.SelText(), L"one\r\n");
  ClickAt(20, RowY(12));
  EXPECT_EQ(control_.SelStart(), 17);
  EXPECT_EQ(control_.SelText(), L"four");
}

TEST_F(GutterClicks, RightButtonSelectsAndRaisesMouseUp) {
  ClickAt(10, RowY(2), true);
  EXPECT_EQ(control_.SelText(), L"two\r\n");
  ASSERT_EQ(host_.mouse.size(), 2u);
  EXPECT_TRUE(host_.mouse[0].down);
  EXPECT_EQ(host_.mouse[0].button, 2);
  EXPECT_FALSE(host_.mouse[1].down);
  EXPECT_EQ(host_.mouse[1].button, 2);
}

TEST_F(GutterClicks, RulerClickExtendsTheSelectionToTheLineEndPlusOne) {
  ::SendMessageW(Edit(), EM_SETSEL, 6, 6);  // in "two"
  ClickAt(200, 5);
  EXPECT_EQ(control_.SelStart(), 6);
  EXPECT_EQ(control_.SelText(), L"wo\r\n");
  // From a selection the caret end moves on; on the last line it stops at the end of the text.
  ::SendMessageW(Edit(), EM_SETSEL, 12, 18);
  ClickAt(100, 8);
  EXPECT_EQ(control_.SelStart(), 12);
  EXPECT_EQ(control_.SelText(), L"ree\r\nfour");
  // A selection made backwards keeps its anchor at the far end.
  ::SendMessageW(Edit(), EM_SETSEL, 8, 1);
  ClickAt(100, 8);
  EXPECT_EQ(control_.SelStart(), 5);
  EXPECT_EQ(control_.SelText(), L"two");
}

TEST_F(GutterClicks, LinesPastSixtyFiveThousandAreFound) {
  std::wstring text;
  constexpr int kLines = 70000;
  text.reserve(kLines * 7);
  for (int i = 0; i < kLines; ++i) text += (i + 1 < kLines) ? L"x" + std::to_wstring(i) + L"\r\n" : L"end";
  control_.SetText(text);
  ::SendMessageW(Edit(), EM_LINESCROLL, 0, 69990);
  Redraw();
  const auto first = static_cast<int>(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0));
  ASSERT_GT(first, 65535);
  ClickAt(20, RowY(3));
  EXPECT_EQ(control_.GetLine(Edit()), first + 3);
  EXPECT_EQ(control_.SelText(), control_.GetTextBoxLineString(Edit(), first + 2) + L"\r\n");
  EXPECT_EQ(control_.GetTextBoxLineFromPos(Edit(), 5, 2 * lineHeight_ + 1), first + 2);
}

TEST_F(GutterTest, LineRoutines) {
  control_.SetText(L"ab\r\ncdefg\r\n\r\nh");
  ::SendMessageW(Edit(), EM_SETSEL, 7, 7);  // after the third character of line 2
  int x = 0;
  int y = 0;
  control_.GetCaretPosition(Edit(), x, y);
  EXPECT_EQ(x, 4);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(control_.GetLineIndex(Edit(), 2), 4);
  EXPECT_EQ(control_.GetTextBoxLineIndex(Edit(), 2), 11);
  EXPECT_EQ(control_.GetTextBoxLineIndex(Edit(), 3), 13);
  EXPECT_EQ(control_.GetTextBoxLineString(Edit(), 1), L"cdefg");
  EXPECT_EQ(control_.GetTextBoxLineString(Edit(), 2), L"");
  int line = 0;
  control_.sJumpLine(line);
  line = -3;
  control_.sJumpLine(line);
  EXPECT_EQ(control_.SelStart(), 7);
  line = 4;
  control_.sJumpLine(line);
  EXPECT_EQ(control_.SelStart(), 13);
  EXPECT_EQ(control_.SelLength(), 0);
}

}  // namespace
}  // namespace gutter_testing

// --- On the main window ---

namespace countora_test {
namespace {

using testing_support::PumpUntil;
using testing_support::WaitForPainted;

HWND g_popup = nullptr;

// Runs inside the popup menu's own message loop: finds the menu and closes it with Escape.
void CALLBACK ClosePopupMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu = ::FindWindowW(L"#32768", nullptr);
  if (menu == nullptr || !::IsWindowVisible(menu)) return;
  g_popup = menu;
  ::KillTimer(nullptr, timer);
  ::PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(MainWindowTest, RightClickOnTheGutterShowsTheEditMenu) {
  auto& text = window_.txtW();
  text.SetText(L"\u65E5\u672C\u8A9E\r\n\u30C6\u30AD\u30B9\u30C8\r\n\u4E09\u884C\u76EE");
  ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
  const auto lineLength = ::SendMessageW(Edit(), EM_LINEINDEX, 1, 0);
  const auto y0 = static_cast<short>(HIWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, 0, 0)));
  const auto y1 = static_cast<short>(HIWORD(::SendMessageW(Edit(), EM_POSFROMCHAR, lineLength, 0)));
  g_popup = nullptr;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ClosePopupMenu);
  testing_support::Click(text.Hwnd(), 15, 16 + (y1 - y0) + (y1 - y0) / 2, true);
  EXPECT_TRUE(PumpUntil([] { return g_popup != nullptr && !::IsWindowVisible(g_popup); }, 5000));
  ::KillTimer(nullptr, timer);
  EXPECT_NE(g_popup, nullptr);
  EXPECT_EQ(text.SelText(), L"\u30C6\u30AD\u30B9\u30C8\r\n");
}

}  // namespace
}  // namespace countora_test
