// Where the details window goes: a first opening beside the main window on the side with room,
// a restored place kept within reach, the saved place for a first Ctrl+D, always above the main
// window that owns it.
#include "details_window_fixture.h"

namespace countora_test {
namespace {

RECT WorkArea(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

void ExpectOwnedAbove(app::MainWindow& main) {
  HWND details = main.Details()->Hwnd();
  EXPECT_EQ(::GetWindow(details, GW_OWNER), main.Hwnd());
  EXPECT_TRUE(IsAbove(details, main.Hwnd()));
}

class DetailsPlacementTest : public DetailsWindowTest {
 protected:
  // A main window of this process started as the program starts, from the settings file.
  static void Start(app::MainWindow& main) {
    app::MainWindow::StartOptions options;
    options.quitOnClose = false;
    ASSERT_TRUE(main.Create(options));
    main.Show(SW_SHOWNORMAL);
    ASSERT_TRUE(testing_support::WaitForPainted(main.Hwnd()));
  }
  static void WriteSettings(const std::string& keys) {
    ASSERT_TRUE(file_testing::WriteBytes(testing_support::SettingsPathBesideProgram(), "[Countora]\r\n" + keys));
  }
  // Pixels as the settings file keeps them, in twips at 96 dots per inch.
  static std::string Twips(int pixels) { return std::to_string(pixels * 15); }
};

TEST_F(DetailsPlacementTest, FirstOpeningGoesBesideOnTheSideWithRoom) {
  const RECT work = WorkArea(window_.Hwnd());
  const int width = 480;  // its first size at 96 dots per inch
  const int height = 760;
  struct Case {
    const char* name;
    RECT main;
    int left, top;  // where the details window goes
  };
  const Case cases[] = {
      {"RoomOnTheRight", {work.left, work.top, work.left + 600, work.top + 400}, work.left + 600, work.top},
      {"RoomOnTheLeftOnly", {work.right - 580, work.top + 100, work.right, work.top + 500}, work.right - 580 - width, work.top + 100},
      // Neither side has room: over the main window's right part, wholly on the screen.
      {"NeitherSide", {work.left, work.top + 50, work.right - 180, work.top + 450}, work.right - 180 - width, work.top + 50},
      {"NeitherSideLow", {work.left + 300, work.bottom - 300, work.right - 300, work.bottom}, work.right - 300 - width, work.bottom - height},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::MainWindow main;
    Start(main);
    ::MoveWindow(main.Hwnd(), c.main.left, c.main.top, c.main.right - c.main.left, c.main.bottom - c.main.top, TRUE);
    main.ShowDetails();
    ASSERT_NE(main.Details(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(main.Details()->Hwnd()) != FALSE; }, "the details window"));
    const RECT placed = main.Details()->Bounds();
    RECT mainNow{};
    ::GetWindowRect(main.Hwnd(), &mainNow);
    EXPECT_EQ(placed.left, c.left) << mainNow.left << "," << mainNow.top << "," << mainNow.right << "," << mainNow.bottom;
    EXPECT_EQ(placed.top, c.top);
    EXPECT_EQ(placed.right - placed.left, width);
    EXPECT_GE(placed.left, work.left);
    EXPECT_LE(placed.right, work.right);
    EXPECT_LE(placed.bottom, work.bottom);
    ExpectOwnedAbove(main);
    ::SendMessageW(main.Hwnd(), WM_CLOSE, 0, 0);
    ::DeleteFileW(testing_support::SettingsPathBesideProgram().c_str());
  }
}

TEST_F(DetailsPlacementTest, RestoredPlacesAreKeptWithinReach) {
  if (!testing_support::RunsInOwnFolder()) return;
  const RECT work = WorkArea(window_.Hwnd());
  struct Case {
    const char* name;
    int x, y;  // saved, 500 x 600
    int left, top;  // where it opens
  };
  const Case cases[] = {
      {"OnTheScreen", work.left + 40, work.top + 30, work.left + 40, work.top + 30},
      {"OffEveryScreen", work.right + 4000, work.top + 30, work.right - 500, work.top + 30},
      {"CaptionAboveTheTop", work.left + 40, work.top - 100, work.left + 40, work.top},
      {"PastTheBottomCaptionShows", work.left + 40, work.bottom - 200, work.left + 40, work.bottom - 200},
      {"MostlyLeftOfTheScreen", work.left - 450, work.top + 30, work.left - 400, work.top + 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettings("DetailX=" + Twips(c.x) + "\r\nDetailY=" + Twips(c.y) + "\r\nDetailW=" + Twips(500) +
                  "\r\nDetailH=" + Twips(600) + "\r\nDetail=-1\r\n");
    app::MainWindow main;
    Start(main);
    ASSERT_NE(main.Details(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(main.Details()->Hwnd()) != FALSE; }, "the details window at start"));
    const RECT placed = main.Details()->Bounds();
    EXPECT_EQ(placed.left, c.left);
    EXPECT_EQ(placed.top, c.top);
    EXPECT_EQ(placed.right - placed.left, 500);
    ExpectOwnedAbove(main);
    ::SendMessageW(main.Hwnd(), WM_CLOSE, 0, 0);
  }
}

// Closed at the last exit: the place is kept for the first Ctrl+D of the next run.
TEST_F(DetailsPlacementTest, AStartWithItClosedOpensItWhereItWas) {
  if (!testing_support::RunsInOwnFolder()) return;
  WriteSettings("DetailX=" + Twips(210) + "\r\nDetailY=" + Twips(120) + "\r\nDetailW=" + Twips(520) +
                "\r\nDetailH=" + Twips(610) + "\r\nDetail=0\r\n");
  app::MainWindow main;
  Start(main);
  ASSERT_TRUE(main.Details() == nullptr || !main.Details()->IsOpen());
  {
    MSG key{main.txtW().hText(), WM_KEYDOWN, 'D', 0x00200001, 0, {}};
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(::TranslateAcceleratorW(main.Hwnd(), main.Accelerators(), &key));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
  }
  ASSERT_TRUE(WaitFor([&] { return main.Details() != nullptr && main.Details()->IsOpen(); }, "Ctrl+D to open it"));
  const RECT placed = main.Details()->Bounds();
  EXPECT_EQ(placed.left, 210);
  EXPECT_EQ(placed.top, 120);
  EXPECT_EQ(placed.right - placed.left, 520);
  EXPECT_EQ(placed.bottom - placed.top, 610);
  ExpectOwnedAbove(main);
  ::SendMessageW(main.Hwnd(), WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace countora_test
