// Always on top on the real main window: the Option menu item toggles it in place, and the
// start-up step makes the window topmost before it first appears.
#include "app/menu_ids.h"
#include "main_window_fixture.h"
#include "settings_fixture.h"

namespace countora_test {
namespace {

using testing_support::WaitFor;

bool IsTopmost(HWND hwnd) { return (::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

bool TopmostChecked(HWND main) {
  HMENU option = ::GetSubMenu(::GetMenu(main), 2);
  return (::GetMenuState(option, app::kOptionItemBase + app::kOptionTopmost, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Whether `upper` comes before `lower` in the z-order, as a user sees the two where they overlap.
bool Above(HWND upper, HWND lower) {
  for (HWND h = ::GetTopWindow(nullptr); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (h == upper) return true;
    if (h == lower) return false;
  }
  return false;
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A plain window of another kind that has the foreground, as another program's would.
class ForegroundWindow {
 public:
  ForegroundWindow() {
    hwnd_ = ::CreateWindowExW(0, L"Static", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 300, 200,
                              100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetForegroundWindow(hwnd_);
  }
  ~ForegroundWindow() { ::DestroyWindow(hwnd_); }
  ForegroundWindow(const ForegroundWindow&) = delete;
  ForegroundWindow& operator=(const ForegroundWindow&) = delete;
  [[nodiscard]] HWND Hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

class TopmostTest : public MainWindowTest {};

TEST_F(TopmostTest, ItemTogglesInPlaceWithoutActivating) {
  RECT before{};
  ::GetWindowRect(window_.Hwnd(), &before);
  ForegroundWindow other;
  ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == other.Hwnd(); }, "the other window to be in front"));

  for (bool expected : {true, false}) {
    SCOPED_TRACE(expected ? "first choice" : "second choice");
    ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kOptionItemBase + app::kOptionTopmost, 0);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    EXPECT_EQ(TopmostChecked(window_.Hwnd()), expected);
    EXPECT_EQ(window_.Topmost(), expected);
    EXPECT_EQ(IsTopmost(window_.Hwnd()), expected);
    if (expected) {
      EXPECT_TRUE(Above(window_.Hwnd(), other.Hwnd()));
    }
    RECT now{};
    ::GetWindowRect(window_.Hwnd(), &now);
    EXPECT_TRUE(SameRect(now, before));
    EXPECT_EQ(::GetForegroundWindow(), other.Hwnd());
  }
}

class TopmostAtStartUpTest : public SettingsFileTest {};

TEST_F(TopmostAtStartUpTest, TopFromTheSettingsMakesTheWindowTopmostFromItsFirstAppearance) {
  if (!testing_support::RunsInOwnFolder()) return;
  ASSERT_TRUE(file_testing::WriteBytes(path_, "[Countora]\r\nX=1500\r\nY=750\r\nW=7500\r\nH=4500\r\nTop=-1\r\n"));
  window_ = std::make_unique<app::MainWindow>();
  ASSERT_TRUE(testing_support::CreateMainWindow(*window_));
  EXPECT_FALSE(::IsWindowVisible(window_->Hwnd()));
  EXPECT_TRUE(IsTopmost(window_->Hwnd()));  // before it is first shown
  window_->Show(SW_SHOWNORMAL);
  ASSERT_TRUE(testing_support::WaitForPainted(window_->Hwnd()));
  EXPECT_TRUE(IsTopmost(window_->Hwnd()));
  EXPECT_TRUE(TopmostChecked(window_->Hwnd()));
  EXPECT_TRUE(SameRect(Bounds(), RECT{100, 50, 600, 350}));  // the placement read, untouched
}

}  // namespace
}  // namespace countora_test
