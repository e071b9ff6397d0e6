// The single-instance hand-over with real countora.exe processes: a second start brings the
// running window forward (restored when minimized), opens nothing and ends; while the running
// window carries the monitoring suffix it finds nothing and simply ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/menu_ids.h"
#include "desktop_test_support.h"
#include "file_test_support.h"
#include "win/handle.h"
#include "window_test_support.h"

namespace {

using testing_support::WaitFor;
using testing_support::WindowText;

// countora.exe of this build, relative to this test program (COUNTORA_EXE_FROM_TESTS).
std::wstring BuiltProgram() { return desktop_testing::BesideTests(COUNTORA_EXE_FROM_TESTS); }

struct Found {
  DWORD processId;  // 0: any process
  std::vector<HWND> windows;
};

BOOL CALLBACK NoteMainWindow(HWND hwnd, LPARAM state) {
  auto* found = reinterpret_cast<Found*>(state);
  wchar_t kind[64] = {};
  ::GetClassNameW(hwnd, kind, 64);
  DWORD processId = 0;
  ::GetWindowThreadProcessId(hwnd, &processId);
  if (std::wstring(kind) == app::MainWindow::kClassName && (found->processId == 0 || found->processId == processId)) {
    found->windows.push_back(hwnd);
  }
  return TRUE;
}

std::vector<HWND> MainWindows(DWORD processId = 0) {
  Found found{processId, {}};
  ::EnumWindows(NoteMainWindow, reinterpret_cast<LPARAM>(&found));
  return found.windows;
}

// The first instance runs from a copy in a folder of its own, so what it writes stays there.
class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::MakeTempFolder();
    program_ = folder_ + L"\\countora.exe";
    ASSERT_TRUE(::CopyFileW(BuiltProgram().c_str(), program_.c_str(), FALSE)) << "no " << BuiltProgram().size();
    std::wstring commandLine = L"\"" + program_ + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(::CreateProcessW(program_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 folder_.c_str(), &startup, &started));
    first_.Reset(started.hProcess);
    win::Handle thread(started.hThread);
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::vector<HWND> windows = MainWindows(started.dwProcessId);
          main_ = windows.empty() ? nullptr : windows.front();
          return main_ != nullptr && ::IsWindowVisible(main_);
        },
        "the first instance's main window"));
  }
  void TearDown() override {
    if (main_ != nullptr && ::IsWindow(main_)) ::PostMessageW(main_, WM_CLOSE, 0, 0);
    if (first_.IsValid() &&
        !WaitFor([&] { return ::WaitForSingleObject(first_.Get(), 0) == WAIT_OBJECT_0; }, "the first instance to end")) {
      ::TerminateProcess(first_.Get(), 1);
    }
    file_testing::RemoveFolder(folder_);
  }

  // A second start, as a user starts the program again; its exit code once it has ended.
  int StartAgain(const std::wstring& arguments = std::wstring()) {
    return desktop_testing::RunAndWait(program_, arguments);
  }
  // Waits until the first instance has handled what was sent to it before.
  ::testing::AssertionResult FirstCaughtUp() {
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, testing_support::kWaitDeadlineMs, &result)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the first instance did not answer";
  }
  // The first instance's text, read across processes as a user would see it.
  std::wstring FirstText() {
    HWND edit = testing_support::FindTextArea(main_);
    if (edit == nullptr) return L"<no text area>";
    wchar_t text[256] = {};
    ::SendMessageW(edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
  }

  std::wstring folder_;
  std::wstring program_;
  win::Handle first_;
  HWND main_ = nullptr;
};

// A window of this process that has the foreground, as another program's would.
class OtherProgramWindow {
 public:
  OtherProgramWindow()
      : hwnd_(::CreateWindowExW(0, L"Static", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 400, 200,
                                100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr)) {
    ::SetForegroundWindow(hwnd_);
  }
  ~OtherProgramWindow() { ::DestroyWindow(hwnd_); }
  OtherProgramWindow(const OtherProgramWindow&) = delete;
  OtherProgramWindow& operator=(const OtherProgramWindow&) = delete;
  [[nodiscard]] HWND Hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

TEST_F(SingleInstanceTest, SecondStartBringsTheFirstForwardAndEnds) {
  OtherProgramWindow other;
  ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == other.Hwnd(); }, "the other program in front"));
  EXPECT_EQ(StartAgain(), 0);
  EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == main_; }, "the first instance brought to the front"));
  EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(SingleInstanceTest, SecondStartRestoresAMinimizedOrHiddenFirst) {
  struct Row {
    const char* name;
    int showCommand;
  };
  for (const Row& row : {Row{"Minimized", SW_MINIMIZE}, Row{"Hidden", SW_HIDE}}) {
    SCOPED_TRACE(row.name);
    ::ShowWindow(main_, row.showCommand);
    ASSERT_TRUE(WaitFor([&] { return ::IsIconic(main_) || !::IsWindowVisible(main_); }, "the first instance put away"));
    EXPECT_EQ(StartAgain(), 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsIconic(main_) && ::IsWindowVisible(main_); }, "the first instance restored"));
    EXPECT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == main_; }, "the first instance brought to the front"));
    EXPECT_EQ(MainWindows().size(), 1u);
  }
}

TEST_F(SingleInstanceTest, SecondStartOpensNotTheFileItNames) {
  const std::wstring memo = folder_ + L"\\memo.txt";
  ASSERT_TRUE(file_testing::WriteBytes(memo, "abc"));
  EXPECT_EQ(StartAgain(L"\"" + memo + L"\""), 0);
  ASSERT_TRUE(FirstCaughtUp());
  EXPECT_EQ(FirstText(), L"");
  EXPECT_EQ(MainWindows().size(), 1u);
}

TEST_F(SingleInstanceTest, WhileTheCaptionShowsMonitoringTheSecondFindsNothingAndEnds) {
  ::PostMessageW(main_, WM_COMMAND, app::kOptionItemBase + app::kOptionClipboard, 0);
  ASSERT_TRUE(WaitFor([&] { return WindowText(main_) != L"Countora"; }, "the monitoring suffix in the caption"));
  ::ShowWindow(main_, SW_MINIMIZE);
  ASSERT_TRUE(WaitFor([&] { return ::IsIconic(main_) != FALSE; }, "the first instance minimized"));
  EXPECT_EQ(StartAgain(), 0);
  ASSERT_TRUE(FirstCaughtUp());
  EXPECT_TRUE(::IsIconic(main_));  // not found, so not restored
  EXPECT_EQ(MainWindows().size(), 1u);
}

}  // namespace
