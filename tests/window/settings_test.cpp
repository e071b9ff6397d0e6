// The settings file at start-up and on closing, each test beside a setting.ini of its own: the
// first start, every key there and back, closing minimized and maximized, the grayed check
// box, placements off every screen, and hand-edited files with values out of range.
#include <string>
#include <vector>

#include "settings_fixture.h"

namespace countora_test {
namespace {

using testing_support::RunsInOwnFolder;

// At 96 dots per inch the initial outer size of 6675 x 4035 twips is 445 x 269 pixels.
constexpr int kInitialWidth = 445, kInitialHeight = 269;

TEST_F(SettingsFileTest, FirstStartUsesTheDefaultsAndClosingWritesTheTable) {
  if (!RunsInOwnFolder()) return;
  Start(std::nullopt);
  EXPECT_EQ(Text(Bounds()), Text(RECT{0, 0, kInitialWidth, kInitialHeight}));
  EXPECT_FALSE(::IsIconic(window_->Hwnd()) || ::IsZoomed(window_->Hwnd()));
  EXPECT_EQ(window_->txtW().FontSize(), 9.0f);
  EXPECT_EQ(Check(0), BST_UNCHECKED);
  for (int n = 1; n < 4; ++n) EXPECT_EQ(Check(n), BST_CHECKED) << n;
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(window_->Limit(slot), L"") << slot;
  EXPECT_FALSE(window_->Topmost());
  EXPECT_FALSE(window_->ClipboardMonitoring());
  EXPECT_FALSE(FileExists()) << "starting writes nothing";

  Close();
  EXPECT_EQ(FileText(),
            "[Countora]\r\nWinState=0\r\nX=0\r\nY=0\r\nH=4035\r\nW=6675\r\n"
            "CrLf=0\r\nLSp=1\r\nUSp=1\r\nTab=1\r\nTop=0\r\nClip=0\r\n");
}

TEST_F(SettingsFileTest, EveryKeyIsAppliedAndWrittenBack) {
  if (!RunsInOwnFolder()) return;
  const std::string file =
      "[Countora]\r\nX=1500\r\nY=750\r\nW=7500\r\nH=4500\r\nWinState=0\r\nFontSize=12\r\n"
      "CrLf=1\r\nLSp=0\r\nUSp=0\r\nTab=0\r\nAlertM=3\r\nAlertB=100\r\nAlertL=1\r\nTop=1\r\nClip=1\r\n";
  Start(file);
  EXPECT_EQ(Text(Bounds()), Text(RECT{100, 50, 600, 350}));
  EXPECT_EQ(window_->txtW().FontSize(), 12.0f);
  EXPECT_EQ(Check(0), BST_CHECKED);
  for (int n = 1; n < 4; ++n) EXPECT_EQ(Check(n), BST_UNCHECKED) << n;
  EXPECT_EQ(window_->Limit(0), L"3");
  EXPECT_EQ(window_->Limit(2), L"100");
  EXPECT_EQ(window_->Limit(1), L"1");
  EXPECT_TRUE(window_->Topmost());  // 1 means on, like the -1 written
  EXPECT_TRUE(window_->ClipboardMonitoring());

  // The states are live: the options count and the limits colour the boxes.
  window_->txtW().SetText(L"a b\r\nc");
  testing_support::PressKey(window_->txtW().hText(), VK_RIGHT);
  ASSERT_TRUE(testing_support::WaitFor(
      [&] { return testing_support::WindowText(window_->Panel().Box(0)) == L"4"; }, "the count of 'a b', 'c'"));
  EXPECT_EQ(window_->Panel().BoxBackColor(0), RGB(255, 0, 0));  // 4 characters over 3
  EXPECT_EQ(window_->Panel().BoxBackColor(1), RGB(255, 0, 0));  // 2 lines over 1

  // The user changes what closing writes; font size and limits are written only by the dialog.
  ::SendMessageW(window_->Panel().Check(1), BM_CLICK, 0, 0);
  ::MoveWindow(window_->Hwnd(), -30, 15, 450, 300, TRUE);
  window_->SetTopmost(false);
  Close();
  EXPECT_EQ(FileText(),
            "[Countora]\r\nX=-450\r\nY=225\r\nW=6750\r\nH=4500\r\nWinState=0\r\nFontSize=12\r\n"
            "CrLf=1\r\nLSp=1\r\nUSp=0\r\nTab=0\r\nAlertM=3\r\nAlertB=100\r\nAlertL=1\r\nTop=0\r\nClip=-1\r\n");
}

TEST_F(SettingsFileTest, ClosingMinimizedOrMaximizedKeepsTheBoundsAndTheNextStartRestoresThem) {
  if (!RunsInOwnFolder()) return;
  struct Row {
    const char* name;
    int showCommand;
    const char* winState;
  };
  const Row rows[] = {{"Minimized", SW_MINIMIZE, "1"}, {"Maximized", SW_MAXIMIZE, "2"}};
  const std::string bounds = "X=3000\r\nY=1500\r\nW=7200\r\nH=3000\r\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start("[Countora]\r\n" + bounds + "WinState=0\r\n");
    ::ShowWindow(window_->Hwnd(), row.showCommand);
    ASSERT_TRUE(testing_support::WaitFor(
        [&] { return row.showCommand == SW_MINIMIZE ? ::IsIconic(window_->Hwnd()) : ::IsZoomed(window_->Hwnd()); },
        "the window to change its state"));
    Close();
    const std::string written = FileText();
    EXPECT_NE(written.find(bounds + "WinState=" + row.winState + "\r\n"), std::string::npos) << written;

    // The old bounds first, then the state: restoring returns to them.
    StartAgain();
    EXPECT_EQ(row.showCommand == SW_MINIMIZE, ::IsIconic(window_->Hwnd()) != FALSE);
    EXPECT_EQ(row.showCommand == SW_MAXIMIZE, ::IsZoomed(window_->Hwnd()) != FALSE);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ASSERT_TRUE(::GetWindowPlacement(window_->Hwnd(), &placement));
    EXPECT_EQ(Text(placement.rcNormalPosition), Text(RECT{200, 100, 680, 300}));
    Close();
  }
}

TEST_F(SettingsFileTest, AGrayedCheckBoxStaysGrayed) {
  if (!RunsInOwnFolder()) return;
  Start("[Countora]\r\nCrLf=2\r\n");
  EXPECT_EQ(Check(0), BST_INDETERMINATE);
  // Grayed counts as not checked: line breaks are not counted.
  window_->txtW().SetText(L"a\r\nb");
  testing_support::PressKey(window_->txtW().hText(), VK_RIGHT);
  ASSERT_TRUE(testing_support::WaitFor(
      [&] { return testing_support::WindowText(window_->Panel().Box(0)) == L"2"; }, "the count of 'a', 'b'"));
  Close();
  EXPECT_NE(FileText().find("CrLf=2\r\n"), std::string::npos) << FileText();
}

TEST_F(SettingsFileTest, PlacementsOnAScreenStayAndOnesOffEveryScreenAreBroughtBack) {
  if (!RunsInOwnFolder()) return;
  // The test display is one 1280 x 1024 screen.
  struct Row {
    const char* name;
    const char* placement;
    RECT expected;
  };
  const Row rows[] = {
      {"LeftOfThePrimaryScreen", "X=-1500\r\nY=300\r\n", {-100, 20, -100 + kInitialWidth, 20 + kInitialHeight}},
      {"AboveItAndPartlyShowing", "X=150\r\nY=-3000\r\n", {10, -200, 10 + kInitialWidth, -200 + kInitialHeight}},
      {"FarRight", "X=150000\r\nY=1500\r\n", {1280 - kInitialWidth, 100, 1280, 100 + kInitialHeight}},
      {"FarBelowAndLeft", "X=-90000\r\nY=90000\r\n", {0, 1024 - kInitialHeight, kInitialWidth, 1024}},
      {"OffAndLargerThanTheScreen", "X=60000\r\nY=0\r\nW=30000\r\nH=24000\r\n", {0, 0, 1280, 1024}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start(std::string("[Countora]\r\n") + row.placement);
    EXPECT_EQ(Text(Bounds()), Text(row.expected));
    Close();
  }
}

TEST_F(SettingsFileTest, StartsWithTheKeyboardInTheTextWhateverTheCheckBoxes) {
  if (!RunsInOwnFolder()) return;
  // Each check box saved in the state other than its default.
  const struct {
    const char* key;
    int n, value;
  } rows[] = {{"CrLf", 0, BST_CHECKED}, {"LSp", 1, BST_UNCHECKED}, {"USp", 2, BST_UNCHECKED}, {"Tab", 3, BST_UNCHECKED}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    Start(std::string("[Countora]\r\n") + row.key + "=" + std::to_string(row.value) + "\r\n");
    ASSERT_EQ(Check(row.n), row.value);
    ::SetForegroundWindow(window_->Hwnd());
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    EXPECT_EQ(::GetFocus(), window_->txtW().hText());
    // The first space goes into the text, and the option stays as saved.
    testing_support::TypeText(::GetFocus(), L" ");
    ASSERT_TRUE(testing_support::WaitFor([&] { return window_->txtW().Text() == L" "; }, "the space typed"));
    EXPECT_EQ(Check(row.n), row.value);
    Close();
  }
}

TEST_F(SettingsFileTest, HandEditedValuesOutOfRangeStartTheProgram) {
  if (!RunsInOwnFolder()) return;
  struct Row {
    const char* name;
    std::string file;
    float fontSize;
    int checks[4];
    RECT bounds;
    std::wstring limit0;
  };
  const RECT initial{0, 0, kInitialWidth, kInitialHeight};
  const std::vector<Row> rows = {
      {"FontSizeZero", "[Countora]\r\nFontSize=0\r\n", 9, {0, 1, 1, 1}, initial, L""},
      {"FontSizeNegative", "[Countora]\r\nFontSize=-12\r\n", 9, {0, 1, 1, 1}, initial, L""},
      {"FontSizeHuge", "[Countora]\r\nFontSize=100000\r\n", 72, {0, 1, 1, 1}, initial, L""},
      {"FontSizeNotListed", "[Countora]\r\nFontSize=13\r\n", 13, {0, 1, 1, 1}, initial, L""},
      {"WinStateSeven", "[Countora]\r\nWinState=7\r\n", 9, {0, 1, 1, 1}, initial, L""},
      {"CheckValuesThree", "[Countora]\r\nCrLf=3\r\nLSp=3\r\nUSp=-1\r\nTab=0\r\n", 9, {0, 1, 1, 0}, initial, L""},
      {"BlanksAroundEquals", "[Countora]\r\n X = 1500 \r\nFontSize =  10\r\n  CrLf= 1\r\nAlertM = 7 \r\n", 10,
       {1, 1, 1, 1}, {100, 0, 100 + kInitialWidth, kInitialHeight}, L"7"},
      {"LimitLongerThanTheBuffer", "[Countora]\r\nAlertM=" + std::string(40000, '5') + "\r\nTab=0\r\n", 9,
       {0, 1, 1, 0}, initial, std::wstring(32766, L'5')},
      // A width or height too small for the menu, a line of text and the result panel is the
      // first start's; a usable one is kept.
      {"Garbage", "[Countora]\r\nX=left\r\nW=wide\r\nFontSize=big\r\nLSp=yes\r\n", 9, {0, 0, 1, 1},
       initial, L""},
      {"WidthZero", "[Countora]\r\nW=0\r\n", 9, {0, 1, 1, 1}, initial, L""},
      {"HeightNegative", "[Countora]\r\nH=-4035\r\n", 9, {0, 1, 1, 1}, initial, L""},
      {"BothTiny", "[Countora]\r\nW=1500\r\nH=600\r\n", 9, {0, 1, 1, 1}, initial, L""},
      {"TooLowForTheTextAndThePanel", "[Countora]\r\nH=2250\r\nW=9000\r\n", 9, {0, 1, 1, 1},
       {0, 0, 600, kInitialHeight}, L""},
      {"LargeEnough", "[Countora]\r\nW=7500\r\nH=3600\r\n", 9, {0, 1, 1, 1}, {0, 0, 500, 240}, L""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Start(row.file);
    EXPECT_EQ(window_->txtW().FontSize(), row.fontSize);
    EXPECT_FALSE(::IsIconic(window_->Hwnd()) || ::IsZoomed(window_->Hwnd()));
    for (int n = 0; n < 4; ++n) EXPECT_EQ(Check(n), row.checks[n]) << "check box " << n;
    EXPECT_EQ(Text(Bounds()), Text(row.bounds));
    EXPECT_EQ(window_->Limit(0), row.limit0);
    Close();
  }
}

}  // namespace
}  // namespace countora_test
