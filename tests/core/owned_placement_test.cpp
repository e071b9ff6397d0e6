// The details window's placement beside the main window and the caption rule for a restored one.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/owned_placement.h"

namespace {

using core::ScreenRect;

// Right and bottom are edges just past the area, so a width is right minus left: 400 to 700 is 300
// px.
const ScreenRect kScreen{0, 0, 1024, 738};  // one 1024 x 768 monitor with a taskbar

struct BesideCase {
  const char* name;
  ScreenRect owner;
  // The size asked for. The placed one can be smaller: 2000 x 900 is cut to the work area's 1024 x
  // 738.
  int width, height;
  ScreenRect expected;
};

TEST(PlaceBeside, TheSideWithRoomElseOverTheOwnersRightPart) {
  // An owner past the edge counts only up to the edge: with its right at 1100, the left is 1024 -
  // 460 = 564. A window too tall to start at the owner's top moves up: 738 - 400 = 338.
  const BesideCase cases[] = {
      {"RoomOnTheRight", {0, 0, 400, 300}, 300, 400, {400, 0, 700, 400}},
      {"RoomOnTheLeftOnly", {600, 100, 1000, 400}, 300, 400, {300, 100, 600, 500}},
      // 600 px at x=0: neither side has 460 px, so it covers the owner's right part.
      {"NeitherSide", {0, 0, 600, 300}, 460, 520, {140, 0, 600, 520}},
      {"OwnerPastTheRightEdge", {800, 0, 1200, 300}, 460, 520, {340, 0, 800, 520}},
      {"NeitherSideOwnerPastTheEdge", {-100, 0, 1100, 300}, 460, 520, {564, 0, 1024, 520}},
      {"OwnerLowOnTheScreen", {0, 500, 400, 700}, 300, 400, {400, 338, 700, 738}},
      {"OwnerAboveTheScreen", {0, -200, 400, 100}, 300, 400, {400, 0, 700, 400}},
      {"LargerThanTheWorkArea", {0, 0, 400, 300}, 2000, 900, {0, 0, 1024, 738}},
  };
  for (const BesideCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect placed = core::PlaceBeside(c.owner, c.width, c.height, kScreen);
    EXPECT_EQ(placed.left, c.expected.left);
    EXPECT_EQ(placed.top, c.expected.top);
    EXPECT_EQ(placed.right, c.expected.right);
    EXPECT_EQ(placed.bottom, c.expected.bottom);
  }
}

struct ReachCase {
  const char* name;
  // May be empty; the window is then expected back unchanged.
  std::vector<ScreenRect> areas;
  ScreenRect window;
  ScreenRect expected;
};

TEST(KeepCaptionReachable, MovesTheShortestWayUntilTheCaptionCanBeGrabbed) {
  // Shares the edge x = 1024 with kScreen, so a window from 900 to 1300 lies on both and needs no
  // sideways move.
  const ScreenRect right{1024, 0, 2048, 738};
  // A window that meets an area moves just far enough: a right edge at 20 goes to 100, a top at
  // 730 to 738 - 20 = 718. One that meets none comes wholly inside, its left at 1024 - 400 = 624.
  // The rows from INT_MIN + 1 to INT_MAX are 4294967294 px wide, more than an int holds, so a
  // width taken in int would overflow.
  const ReachCase cases[] = {
      {"WhollyOnScreen", {kScreen}, {100, 100, 500, 600}, {100, 100, 500, 600}},
      {"RunsPastTheBottomCaptionShows", {kScreen}, {100, 500, 500, 1000}, {100, 500, 500, 1000}},
      {"CaptionAboveTheTop", {kScreen}, {100, -50, 500, 450}, {100, 0, 500, 500}},
      {"CaptionBelowTheBottom", {kScreen}, {100, 730, 500, 1230}, {100, 718, 500, 1218}},
      {"MostlyLeftOfTheScreen", {kScreen}, {-380, 100, 20, 500}, {-300, 100, 100, 500}},
      {"MostlyRightOfTheScreen", {kScreen}, {1000, 100, 1400, 500}, {924, 100, 1324, 500}},
      {"EnoughOfTheCaptionShows", {kScreen}, {-300, 100, 100, 500}, {-300, 100, 100, 500}},
      // Meeting no work area: onto the nearest, as the main window is.
      {"OffEveryMonitor", {kScreen}, {2000, 100, 2400, 500}, {624, 100, 1024, 500}},
      {"AcrossTwoMonitorsCaptionAbove", {kScreen, right}, {900, -30, 1300, 370}, {900, 0, 1300, 400}},
      {"OnTheSecondMonitor", {kScreen, right}, {1500, 100, 1900, 500}, {1500, 100, 1900, 500}},
      {"NoWorkAreas", {}, {5000, 5000, 5100, 5100}, {5000, 5000, 5100, 5100}},
      {"EndsOfTheRange", {kScreen}, {INT_MIN + 1, 0, INT_MAX, 100}, {INT_MIN + 1, 0, INT_MAX, 100}},
      {"EndsOfTheRangeCaptionAbove", {kScreen}, {INT_MIN + 1, -50, INT_MAX, 100}, {INT_MIN + 1, 0, INT_MAX, 150}},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    // 20 is the caption height that must stay in view, 100 the width of it; the expected edges
    // above depend on both.
    const ScreenRect kept = core::KeepCaptionReachable(c.window, c.areas, 20, 100);
    EXPECT_EQ(kept.left, c.expected.left);
    EXPECT_EQ(kept.top, c.expected.top);
    EXPECT_EQ(kept.right, c.expected.right);
    EXPECT_EQ(kept.bottom, c.expected.bottom);
  }
}

}  // namespace
