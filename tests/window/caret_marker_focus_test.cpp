// The caret markers of the main window's text area stay on the text's caret while another
// control has the focus: the system caret is then that control's, or nobody's.
#include "main_window_fixture.h"
#include "system_input.h"

#include <string>

namespace countora_test {
namespace {

using testing_support::PressOnKeyboard;
using testing_support::WaitFor;
using testing_support::WaitForPainted;

class CaretMarkerFocusTest : public MainWindowTest {
 protected:
  // The markers after the edit window has painted again, as a window uncovered would.
  void Repaint() {
    ::InvalidateRect(Edit(), nullptr, TRUE);
    ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
  }
  const textctl::Marker& Column() { return window_.txtW().RulerMarker(0); }
  const textctl::Marker& Line() { return window_.txtW().RulerMarker(1); }
};

TEST_F(CaretMarkerFocusTest, MarkersKeepTheTextCaretWhenAnotherControlTakesTheFocus) {
  auto& panel = window_.Panel();
  struct Case {
    const char* name;
    int shiftLefts;  // a selection made leftwards leaves the caret at its start
    HWND clickOn;
    HWND focusAfter;
  };
  const Case cases[] = {
      {"ClickOnCheckBox", 0, panel.Check(0), panel.Check(0)},
      // A result box has a caret of its own.
      {"ClickOnBytesLabel", 0, panel.Label(app::kSlotBytes), panel.Box(app::kSlotBytes)},
      {"SelectionLeftwardsThenBytesLabel", 3, panel.Label(app::kSlotBytes), panel.Box(app::kSlotBytes)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTextAndCount(L"one\r\ntwo\r\nthree four five\r\nsix");
    ::SetFocus(Edit());
    ASSERT_TRUE(WaitFor([this] { return ::GetFocus() == Edit(); }, "the focus in the text area"));
    const auto caretAt = static_cast<WPARAM>(::SendMessageW(Edit(), EM_LINEINDEX, 2, 0) + 10);
    ::SendMessageW(Edit(), EM_SETSEL, caretAt, caretAt);
    for (int i = 0; i < c.shiftLefts; ++i) PressOnKeyboard(VK_LEFT, true);
    ASSERT_TRUE(WaitFor([&] {
      DWORD start = 0, end = 0;
      ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      return start == caretAt - c.shiftLefts && end == caretAt;
    }, "the selection made with Shift+Left"));
    Repaint();
    // Where the caret is: line 3, column 10 less the characters selected leftwards.
    const LRESULT pos = ::SendMessageW(Edit(), EM_POSFROMCHAR, caretAt - c.shiftLefts, 0);
    const textctl::Marker column = Column();
    const textctl::Marker line = Line();
    ASSERT_TRUE(column.visible);
    ASSERT_TRUE(line.visible);
    EXPECT_EQ(column.left, textctl::UsrTextW::GutterWidth + static_cast<short>(LOWORD(pos)));
    EXPECT_EQ(line.top, textctl::UsrTextW::RulerHeight + static_cast<short>(HIWORD(pos)));
    EXPECT_GT(line.top, textctl::UsrTextW::RulerHeight);  // not the first line

    testing_support::Click(c.clickOn, 2, 2);
    ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == c.focusAfter; }, "the focus on the control clicked"));
    Repaint();
    EXPECT_EQ(Column(), column);
    EXPECT_EQ(Line(), line);
  }
}

}  // namespace
}  // namespace countora_test
