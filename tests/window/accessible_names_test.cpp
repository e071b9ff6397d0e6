// Names for a screen reader: every control a user can reach in the main window and the details
// window has a name by the rule of Windows' standard accessibility, and no two share one.
#include "accessible_names.h"
#include "app/menu_ids.h"
#include "details/details_window.h"
#include "details/page_format_dialog.h"
#include "file_test_support.h"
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

// The page-format box: its two boxes take the labels beside them, 字 and 行.
TEST_F(MainWindowTest, PageFormatBoxesAreNamedByTheirLabels) {
  std::vector<testing_support::NamedControl> controls;
  file_testing::ModalDriver driver({[&] {
    HWND dialog = file_testing::FindDialog(L"\u539F\u7A3F\u7528\u7D19\u306E\u66F8\u5F0F");  // 原稿用紙の書式
    if (dialog == nullptr || !::IsWindowVisible(dialog)) return false;
    testing_support::ExpectEveryControlNamed(dialog, "page-format box");
    controls = ReachableControls(dialog);
    file_testing::PressButton(dialog, IDCANCEL);
    return true;
  }});
  EXPECT_FALSE(details::AskPageFormat(window_.Hwnd(), core::ManuscriptFormat{20, 20}).has_value());
  EXPECT_TRUE(driver.Done());
  std::vector<std::wstring> boxNames;
  for (const auto& c : controls) {
    if (c.className == L"Edit") boxNames.push_back(c.name);
  }
  EXPECT_EQ(boxNames, (std::vector<std::wstring>{L"\u5B57", L"\u884C"}));  // 字, 行
}

}  // namespace
}  // namespace countora_test
