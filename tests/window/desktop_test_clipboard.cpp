// Clipboard monitoring on the real main window and Wine's real clipboard: switching on and off,
// the caption, changes from this process and from another one, and the viewer chain kept
// intact with other viewers joining and leaving.
#include "app/menu_ids.h"
#include "desktop_test_support.h"
#include "main_window_fixture.h"
#include "settings_fixture.h"

namespace countora_test {
namespace {

using desktop_testing::OtherViewer;
using testing_support::WaitFor;
using testing_support::WindowText;

const std::wstring kMonitoringCaption =
    L"Countora [\u30AF\u30EA\u30C3\u30D7\u30DC\u30FC\u30C9\u76E3\u8996\u4E2D]";  // " [クリップボード監視中]"
const std::wstring kFirst = L"\u3042\u3044\u3046\r\n\u3048\u304A";                  // "あいう" CR LF "えお"
const std::wstring kSecond = L"\u6F22\u5B57\u3000\u304B\u306A";                    // "漢字　かな"

// A copy in this process; the clipboard may be busy a moment with another reader.
void Copy(const std::wstring& text) {
  ASSERT_TRUE(WaitFor([&] { return desktop_testing::PutClipboardText(text); }, "the clipboard to take a text"));
}

// Waits until the text area shows `text` and the recount has counted it.
::testing::AssertionResult ShowsCounted(app::MainWindow& window, const std::wstring& text) {
  return WaitFor([&] { return window.txtW().Text() == text && window.txtW().TextIsCounted(); },
                 "the text area to show and count the clipboard's text");
}

bool MonitoringChecked(HWND main) {
  HMENU option = ::GetSubMenu(::GetMenu(main), 2);
  return (::GetMenuState(option, app::kOptionItemBase + app::kOptionClipboard, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

class ClipboardMonitorTest : public MainWindowTest {
 protected:
  // The Option menu item, chosen as a click on it chooses it.
  void ChooseMonitoring() {
    ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kOptionItemBase + app::kOptionClipboard, 0);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
  }
  bool MenuChecked() { return MonitoringChecked(window_.Hwnd()); }
  void CopyImage() {
    ASSERT_TRUE(WaitFor([] { return desktop_testing::PutClipboardImage(); }, "the clipboard to take an image"));
  }
  ::testing::AssertionResult ShowsCounted(const std::wstring& text) {
    return countora_test::ShowsCounted(window_, text);
  }
  // Waits until a viewer behind Countora in the chain has been told of `changes` changes:
  // Countora handles each one before it passes it on.
  ::testing::AssertionResult PassedOn(const OtherViewer& behind, int changes) {
    return WaitFor([&] { return behind.Changes() >= changes; }, "the change to pass down the chain");
  }
};

TEST_F(ClipboardMonitorTest, MenuTakesThePresentTextAtOnceAndShowsItInTheCaption) {
  Copy(kFirst);
  ChooseMonitoring();
  EXPECT_TRUE(MenuChecked());
  EXPECT_EQ(WindowText(window_.Hwnd()), kMonitoringCaption);
  ASSERT_TRUE(ShowsCounted(kFirst));
  EXPECT_EQ(Counts(), L"5,10,2,0,0,0");
  EXPECT_EQ(Status(), kCounted);
  EXPECT_EQ(window_.Source().origin, app::TextOrigin::Clipboard);  // what the details window names

  ChooseMonitoring();
  EXPECT_FALSE(MenuChecked());
  EXPECT_EQ(WindowText(window_.Hwnd()), L"Countora");
  EXPECT_EQ(window_.txtW().Text(), kFirst);  // switching off keeps the text
}

TEST_F(ClipboardMonitorTest, EachChangeReplacesTheWholeTextAndTheLastOneStays) {
  SetTextAndCount(L"typed before");
  ChooseMonitoring();
  Copy(kFirst);
  Copy(kSecond);
  ASSERT_TRUE(ShowsCounted(kSecond));
  EXPECT_EQ(Counts(), L"5,10,1,0,1,0");
}

TEST_F(ClipboardMonitorTest, LoneLineBreaksArriveAsCrLf) {
  ChooseMonitoring();
  Copy(L"one\ntwo\rthree\r\nfour");
  ASSERT_TRUE(ShowsCounted(L"one\r\ntwo\r\nthree\r\nfour"));
  EXPECT_EQ(Box(app::kSlotLines), L"4");
}

TEST_F(ClipboardMonitorTest, ChangeWithoutTextLeavesTextAndCounts) {
  OtherViewer behind;
  behind.Join();
  ChooseMonitoring();
  Copy(kFirst);
  ASSERT_TRUE(ShowsCounted(kFirst));
  const std::wstring counts = Counts();
  const int told = behind.Changes();

  CopyImage();
  ASSERT_TRUE(PassedOn(behind, told + 1));
  EXPECT_EQ(window_.txtW().Text(), kFirst);
  EXPECT_EQ(Counts(), counts);
}

TEST_F(ClipboardMonitorTest, OffAndOnAgainJoinsAnewAndTakesThePresentText) {
  ChooseMonitoring();
  Copy(kFirst);
  ASSERT_TRUE(ShowsCounted(kFirst));
  ChooseMonitoring();
  OtherViewer later;  // joins while Countora is out; Countora then joins in front of it
  later.Join();
  Copy(kSecond);
  ASSERT_TRUE(WaitFor([&] { return later.Changes() >= 1; }, "the other viewer to see the change"));
  EXPECT_EQ(window_.txtW().Text(), kFirst);

  ChooseMonitoring();
  ASSERT_TRUE(ShowsCounted(kSecond));
  Copy(L"third");
  ASSERT_TRUE(ShowsCounted(L"third"));
  // Countora's new next viewer is the one that joined while it was out.
  EXPECT_TRUE(WaitFor([&] { return later.Changes() >= 2; }, "the change to reach the other viewer"));
}

TEST_F(ClipboardMonitorTest, ChangeFromAnotherProgramIsTaken) {
  ChooseMonitoring();
  ASSERT_EQ(desktop_testing::RunAndWait(L"clip-writer.exe", L"0 \u5225\u306E\u30D7\u30ED\u30B0\u30E9\u30E0"), 0);
  EXPECT_TRUE(ShowsCounted(L"\u5225\u306E\u30D7\u30ED\u30B0\u30E9\u30E0"));  // "別のプログラム"
}

TEST_F(ClipboardMonitorTest, CopyOutOfItsOwnTextAreaReplacesTheTextWithTheSelection) {
  ChooseMonitoring();
  SetTextAndCount(L"abc\u3042\u3044def");
  ::SendMessageW(Edit(), EM_SETSEL, 2, 5);
  ::PostMessageW(Edit(), WM_CHAR, 0x03, 0);  // what Ctrl+C gives the edit window
  ASSERT_TRUE(ShowsCounted(L"c\u3042\u3044"));
  EXPECT_EQ(Box(app::kSlotCharacters), L"3");
  EXPECT_EQ(Box(app::kSlotBytes), L"5");
}

// The chain with other viewers: two that were there before Countora, one that joins after it.
// Each leaves while the others stay, and every viewer still in the chain is told of every
// change; a viewer behind one that leaves is reached only if the chain's notices are followed.
TEST_F(ClipboardMonitorTest, ViewerChainStaysIntactAsOthersJoinAndLeave) {
  OtherViewer oldest;
  oldest.Join();
  OtherViewer before;
  before.Join();
  ChooseMonitoring();
  OtherViewer after;
  after.Join();  // chain: after -> Countora -> before -> oldest

  Copy(kFirst);
  ASSERT_TRUE(ShowsCounted(kFirst));
  ASSERT_TRUE(PassedOn(oldest, 1));
  EXPECT_EQ(before.Changes(), 1);
  EXPECT_EQ(after.Changes(), 1);

  after.Leave();  // the head leaves: Countora is the first again
  Copy(kSecond);
  ASSERT_TRUE(ShowsCounted(kSecond));
  ASSERT_TRUE(PassedOn(oldest, 2));
  EXPECT_EQ(after.Changes(), 1);

  before.Leave();  // the viewer right behind Countora leaves: Countora's next becomes the oldest
  Copy(L"third");
  ASSERT_TRUE(ShowsCounted(L"third"));
  ASSERT_TRUE(PassedOn(oldest, 3));
  EXPECT_EQ(before.Changes(), 2);

  ChooseMonitoring();  // Countora leaves: the viewer behind it keeps every change
  Copy(L"fourth");
  ASSERT_TRUE(PassedOn(oldest, 4));
  EXPECT_EQ(window_.txtW().Text(), L"third");
}

// The main window follows the chain from its own procedure: nothing replaces it, whether
// monitoring is on or off (a subclass would show as a procedure other than its class's).
TEST_F(ClipboardMonitorTest, MainWindowKeepsItsOwnProcedure) {
  HWND hwnd = window_.Hwnd();
  const LONG_PTR own = static_cast<LONG_PTR>(::GetClassLongPtrW(hwnd, GCLP_WNDPROC));
  EXPECT_EQ(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC), own);
  ChooseMonitoring();
  ASSERT_EQ(::GetClipboardViewer(), hwnd);
  EXPECT_EQ(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC), own);
  Copy(kFirst);
  EXPECT_TRUE(ShowsCounted(kFirst));
}

// Started and closed beside a settings file of their own (see own_folder.h).
class ClipboardAtStartUpTest : public SettingsFileTest {};

TEST_F(ClipboardAtStartUpTest, SwitchedOnFromTheSettingsOnlyLaterCopiesAreTaken) {
  if (!testing_support::RunsInOwnFolder()) return;
  Copy(kFirst);
  Start("[Countora]\r\nClip=-1\r\n");
  EXPECT_TRUE(MonitoringChecked(window_->Hwnd()));
  EXPECT_EQ(WindowText(window_->Hwnd()), kMonitoringCaption);
  ASSERT_TRUE(testing_support::WaitForPostedMessages());
  EXPECT_EQ(window_->txtW().Text(), L"");

  Copy(kSecond);
  EXPECT_TRUE(ShowsCounted(*window_, kSecond));
}

TEST_F(ClipboardAtStartUpTest, ClosingWhileMonitoringLeavesTheChainAndSavesItOn) {
  if (!testing_support::RunsInOwnFolder()) return;
  OtherViewer behind;
  behind.Join();
  Start("[Countora]\r\nClip=-1\r\n");
  ASSERT_EQ(::GetClipboardViewer(), window_->Hwnd());
  Close();
  EXPECT_EQ(::GetClipboardViewer(), behind.Hwnd());
  EXPECT_NE(FileText().find("Clip=-1\r\n"), std::string::npos);

  Copy(kFirst);
  EXPECT_TRUE(WaitFor([&] { return behind.Changes() >= 1; }, "the viewer left behind to see the change"));
}

}  // namespace
}  // namespace countora_test
