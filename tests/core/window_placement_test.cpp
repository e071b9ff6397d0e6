// Placement units and the rule that keeps a restored window on a screen.
#include "core/window_placement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace core {
namespace {

TEST(WindowPlacementUnits, TwipsAndPixelsRoundToNearest) {
  struct Row {
    std::int32_t twips;
    int dpi;
    std::int32_t pixels;
  };
  const std::vector<Row> rows = {
      {6675, 96, 445}, {4035, 96, 269}, {0, 96, 0},     {-1500, 96, -100}, {7, 96, 0},
      {8, 96, 1},      {-8, 96, -1},    {6675, 144, 668}, {1440, 120, 120},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.twips << " twips at " << row.dpi);
    EXPECT_EQ(TwipsToPixels(row.twips, row.dpi), row.pixels);
  }
  EXPECT_EQ(PixelsToTwips(445, 96), 6675);
  EXPECT_EQ(PixelsToTwips(-100, 96), -1500);
  EXPECT_EQ(PixelsToTwips(668, 144), 6680);
  EXPECT_EQ(TwipsToPixels(2147483647, 96), 143165576);  // no overflow inside
}

TEST(KeepOnScreen, MovesOnlyWindowsThatMeetNoWorkArea) {
  // A primary monitor with a taskbar at the bottom, and a second one to its left.
  const ScreenRect primary{0, 0, 1920, 1040};
  const ScreenRect left{-1280, 0, 0, 984};
  const std::vector<ScreenRect> both = {primary, left};
  struct Row {
    const char* name;
    ScreenRect window;
    std::vector<ScreenRect> areas;
    ScreenRect expected;
  };
  const std::vector<Row> rows = {
      {"Inside", {100, 100, 545, 369}, both, {100, 100, 545, 369}},
      {"OnTheLeftMonitor", {-1000, 50, -555, 319}, both, {-1000, 50, -555, 319}},
      {"StraddlingBoth", {-100, 10, 345, 279}, both, {-100, 10, 345, 279}},
      {"OnePixelShowing", {1919, 1039, 2364, 1308}, both, {1919, 1039, 2364, 1308}},
      {"AboveTheTopButOverlapping", {10, -200, 455, 69}, both, {10, -200, 455, 69}},
      // Off every screen: moved the shortest way onto the nearest one, size kept.
      {"FarRight", {5000, 100, 5445, 369}, both, {1475, 100, 1920, 369}},
      {"FarLeftOfTheLeftMonitor", {-3000, 500, -2555, 769}, both, {-1280, 500, -835, 769}},
      {"BelowTheLeftMonitor", {-900, 1200, -455, 1469}, both, {-900, 715, -455, 984}},
      {"InTheTaskbar", {100, 1040, 545, 1309}, both, {100, 771, 545, 1040}},
      {"MonitorUnplugged", {-1000, 50, -555, 319}, {primary}, {0, 50, 445, 319}},
      {"FarUpAndLeft", {-9000, -9000, -8555, -8731}, {primary}, {0, 0, 445, 269}},
      // Larger than the nearest area: shrunk to it.
      {"LargerThanTheScreen", {3000, 0, 6000, 2000}, {primary}, {0, 0, 1920, 1040}},
      {"WiderOnly", {-5000, 100, -1000, 300}, {primary}, {0, 100, 1920, 300}},
      // Touching an edge is not overlapping.
      {"TouchingTheRightEdge", {1920, 0, 2365, 269}, {primary}, {1475, 0, 1920, 269}},
      // At the ends of the 32-bit range: spans and distances do not fit 32 bits (64 here).
      {"WiderThan32Bits", {INT32_MIN, 5000, INT32_MAX, 5200}, {primary}, {0, 840, 1920, 1040}},
      {"ThreeBillionApart", {INT32_MIN, 0, INT32_MIN + 445, 269},
       {{1000000000, 0, 1000001920, 1040}, primary}, {0, 0, 445, 269}},
      // Nothing known about the screens: left alone.
      {"NoAreas", {5000, 5000, 5445, 5269}, {}, {5000, 5000, 5445, 5269}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ScreenRect got = KeepOnScreen(row.window, row.areas);
    EXPECT_EQ(got.left, row.expected.left);
    EXPECT_EQ(got.top, row.expected.top);
    EXPECT_EQ(got.right, row.expected.right);
    EXPECT_EQ(got.bottom, row.expected.bottom);
  }
}

}  // namespace
}  // namespace core
