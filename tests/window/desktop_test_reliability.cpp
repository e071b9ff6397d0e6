// Long runs on the real main window: a thousand clipboard changes from another program while
// monitoring, ten thousand always-on-top toggles. None is missed, and the process's GDI and USER
// objects (where the system counts them) and its private memory stay where they were.
#include <cstdio>

#include "app/menu_ids.h"
#include "desktop_test_support.h"
#include "main_window_fixture.h"

namespace countora_test {
namespace {

using desktop_testing::MeasureProcess;
using desktop_testing::ProcessUse;
using testing_support::WaitFor;

// Room for the heap's own bookkeeping; a leak of one text per change would be several times this.
constexpr SIZE_T kMemorySlackBytes = 1 << 20;

class DesktopReliabilityTest : public MainWindowTest {
 protected:
  void Choose(int optionIndex) {
    ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kOptionItemBase + optionIndex, 0);
  }
  static void ExpectFlat(const ProcessUse& before, const ProcessUse& after) {
    std::printf("GDI objects %lu -> %lu, USER objects %lu -> %lu, private bytes %zu -> %zu\n", before.gdiObjects,
                after.gdiObjects, before.userObjects, after.userObjects, static_cast<std::size_t>(before.privateBytes),
                static_cast<std::size_t>(after.privateBytes));
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.userObjects, before.userObjects);
    EXPECT_LT(after.privateBytes, before.privateBytes + kMemorySlackBytes)
        << "private bytes grew from " << before.privateBytes << " to " << after.privateBytes;
  }
};

TEST_F(DesktopReliabilityTest, ThousandClipboardChangesFromAnotherProgramEndWithTheLast) {
  Choose(app::kOptionClipboard);
  // Each text is 2,000 characters of kana and a number, so that keeping any one of them
  // would show in the memory.
  const std::wstring stem(2000, L'\u3042');
  ASSERT_EQ(desktop_testing::RunAndWait(L"clip-writer.exe", L"20 " + stem), 0);  // warm-up
  ASSERT_TRUE(WaitFor([&] { return window_.txtW().Text() == stem + L"20" && window_.txtW().TextIsCounted(); }, "the warm-up's last text, counted"));
  const ProcessUse before = MeasureProcess();

  ASSERT_EQ(desktop_testing::RunAndWait(L"clip-writer.exe", L"1000 " + stem), 0);
  ASSERT_TRUE(WaitFor([&] { return window_.txtW().Text() == stem + L"1000" && window_.txtW().TextIsCounted(); },
                      "the thousandth text, shown and counted"));
  EXPECT_EQ(Box(app::kSlotCharacters), L"2004");
  EXPECT_EQ(Box(app::kSlotBytes), L"4004");
  ExpectFlat(before, MeasureProcess());
}

TEST_F(DesktopReliabilityTest, TenThousandTopmostTogglesLeaveNothingBehind) {
  for (int i = 0; i < 100; ++i) Choose(app::kOptionTopmost);  // warm-up
  const ProcessUse before = MeasureProcess();
  for (int i = 0; i < 10000; ++i) Choose(app::kOptionTopmost);
  ASSERT_TRUE(testing_support::WaitForPostedMessages());
  EXPECT_FALSE(window_.Topmost());
  EXPECT_EQ(::GetWindowLongW(window_.Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  ExpectFlat(before, MeasureProcess());
}

}  // namespace
}  // namespace countora_test
