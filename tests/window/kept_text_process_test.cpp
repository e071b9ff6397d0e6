// The kept text with real countora.exe processes, each run from a copy in a folder of its own:
// ended by TerminateProcess a few seconds after typing, the text typed before the pause is
// back and the text of the last seconds is not; after the end-session messages, all of it is.
#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "core/kept_text.h"
#include "desktop_test_support.h"
#include "file_test_support.h"
#include "win/handle.h"
#include "window_test_support.h"

namespace {

using testing_support::WaitFor;

// countora.exe of this build, relative to this test program (COUNTORA_EXE_FROM_TESTS).
std::wstring BuiltProgram() { return desktop_testing::BesideTests(COUNTORA_EXE_FROM_TESTS); }

struct Search {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK NoteMainWindow(HWND hwnd, LPARAM state) {
  auto* search = reinterpret_cast<Search*>(state);
  wchar_t kind[64] = {};
  ::GetClassNameW(hwnd, kind, 64);
  DWORD processId = 0;
  ::GetWindowThreadProcessId(hwnd, &processId);
  if (std::wstring(kind) != app::MainWindow::kClassName || processId != search->processId) return TRUE;
  search->found = hwnd;
  return FALSE;
}

class KeptTextProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::MakeTempFolder();
    program_ = folder_ + L"\\countora.exe";
    ASSERT_TRUE(::CopyFileW(BuiltProgram().c_str(), program_.c_str(), FALSE));
  }
  void TearDown() override {
    if (process_.IsValid()) End(/*terminate=*/true);
    file_testing::RemoveFolder(folder_);
  }

  // Starts countora.exe as a user does and waits for its window and text area.
  void Start() {
    std::wstring commandLine = L"\"" + program_ + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Wine now and then refuses a start just after the program's previous process ended, so
    // the start is tried until it is taken or the deadline passes.
    DWORD error = 0;
    const bool startedOk = testing_support::PumpUntil([&] {
      if (::CreateProcessW(program_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder_.c_str(), &startup, &started)) return true;
      error = ::GetLastError();
      return false;
    });
    ASSERT_TRUE(startedOk) << "CreateProcessW failed: " << error;
    process_.Reset(started.hProcess);
    win::Handle thread(started.hThread);
    Search search{started.dwProcessId, nullptr};
    ASSERT_TRUE(WaitFor(
        [&] {
          search.found = nullptr;
          ::EnumWindows(NoteMainWindow, reinterpret_cast<LPARAM>(&search));
          return search.found != nullptr && ::IsWindowVisible(search.found);
        },
        "the main window of countora.exe"));
    main_ = search.found;
    edit_ = testing_support::FindTextArea(main_);
    ASSERT_NE(edit_, nullptr);
  }
  // TerminateProcess, as a crash or a power cut ends it; or WM_CLOSE.
  void End(bool terminate) {
    if (terminate) {
      ::TerminateProcess(process_.Get(), 1);
    } else {
      ::PostMessageW(main_, WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(WaitFor([&] { return ::WaitForSingleObject(process_.Get(), 0) == WAIT_OBJECT_0; },
                        "countora.exe to end"));
    process_.Reset();
  }
  // The text area's text, read across processes as a user would see it.
  std::wstring Text() {
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(edit_, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length)) return L"<no answer>";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    ::SendMessageTimeoutW(edit_, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, 5000, &got);
    text.resize(got);
    return text;
  }
  // Types at the end of the text and waits until the text area shows it.
  void TypeAtEnd(const std::wstring& typed) {
    const std::wstring expected = Text() + typed;
    ::PostMessageW(edit_, WM_KEYDOWN, VK_END, 0);
    ::PostMessageW(edit_, WM_KEYUP, VK_END, 0);
    testing_support::TypeText(edit_, typed);
    ASSERT_TRUE(WaitFor([&] { return Text() == expected; }, "the typed text in countora.exe"));
  }
  // The window is on the screen before the kept text is restored into it.
  ::testing::AssertionResult ShowsText(const std::wstring& expected) {
    ::testing::AssertionResult shown = WaitFor([&] { return Text() == expected; }, "the restored text");
    if (!shown) shown << "; it shows " << ::testing::PrintToString(Text());
    return shown;
  }
  std::wstring KeptOnDisk() {
    std::string bytes;
    if (!file_testing::ReadBytes(folder_ + L"\\text.kept", bytes)) return L"<none>";
    const core::KeptFile file = core::ParseKeptFile(bytes);
    if (file.verdict != core::KeptVerdict::Whole) return L"<not whole>";
    return std::wstring(file.text.begin(), file.text.end());
  }

  std::wstring folder_;
  std::wstring program_;
  win::Handle process_;
  HWND main_ = nullptr;
  HWND edit_ = nullptr;
};

TEST_F(KeptTextProcessTest, AfterACrashTheTextOfThePauseIsBackAndAfterTheEndOfASessionAllOfIt) {
  const std::wstring first = L"first draft \u4e0b\u66f8\u304d";
  Start();
  TypeAtEnd(first);
  ASSERT_TRUE(WaitFor([&] { return KeptOnDisk() == first; }, "the kept file after the pause"));

  // Typed, then ended at once, before the pause is over: the previous text comes back.
  TypeAtEnd(L" lost");
  ASSERT_EQ(KeptOnDisk(), first) << "the pause was over before the process could be ended";
  End(/*terminate=*/true);
  Start();
  ASSERT_TRUE(ShowsText(first));

  // Typed, the pause waited out, then ended: the new text comes back.
  TypeAtEnd(L" again");
  ASSERT_TRUE(WaitFor([&] { return KeptOnDisk() == first + L" again"; }, "the kept file after the pause"));
  End(/*terminate=*/true);
  Start();
  ASSERT_TRUE(ShowsText(first + L" again"));

  // The session ends right after typing: the system asks, tells, then ends the process.
  TypeAtEnd(L" at logoff");
  DWORD_PTR answer = 0;
  ASSERT_TRUE(::SendMessageTimeoutW(main_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer));
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
  ASSERT_TRUE(::SendMessageTimeoutW(main_, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &answer));
  End(/*terminate=*/true);
  Start();
  ASSERT_TRUE(ShowsText(first + L" again at logoff"));

  // And closed as a user closes it.
  TypeAtEnd(L".");
  End(/*terminate=*/false);
  EXPECT_EQ(KeptOnDisk(), first + L" again at logoff.");
}

}  // namespace
