// Names for a screen reader: every control a user can reach in the main window and the details
// window has a name by the rule of Windows' standard accessibility, and no two share one.
#include "accessible_names.h"
#include "app/menu_ids.h"
#include "details/details_window.h"
#include "main_window_fixture.h"

namespace countora_test {
namespace {

using testing_support::ReachableControls;

TEST_F(MainWindowTest, EveryReachableControlHasItsOwnName) {
  testing_support::ExpectEveryControlNamed(window_.Hwnd(), "main window");
  // The text area, the six boxes and the four check boxes, and what each is called.
  const auto controls = ReachableControls(window_.Hwnd());
  EXPECT_EQ(controls.size(), 1u + 6u + 4u);
  for (const auto& c : controls) {
    if (c.control == Edit()) {
      EXPECT_EQ(c.name, L"\u30C6\u30AD\u30B9\u30C8");  // テキスト
    }
    if (c.control == window_.Panel().Box(app::kSlotCharacters)) {
      EXPECT_EQ(c.name, L"\u6587\u5B57\u6570");  // 文字数
    }
  }

  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditDetails, 0);
  ASSERT_NE(window_.Details(), nullptr);
  ASSERT_TRUE(testing_support::WaitForPainted(window_.Details()->Hwnd()));
  testing_support::ExpectEveryControlNamed(window_.Details()->Hwnd(), "details window");
}

}  // namespace
}  // namespace countora_test
