// Running one test in a copy of the test program, in a folder of its own.
#include "own_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

#include "file_test_support.h"
#include "read_only_folder.h"
#include "settings/settings_folder.h"
#include "win/handle.h"
#include "window_test_support.h"

namespace testing_support {
namespace {

// Marks the child process: RunsInOwnFolder puts it on the copy's command line and looks for it
// there, so the copy runs the test body instead of starting another copy.
constexpr wchar_t kCopyFlag[] = L"--countora-own-folder";
constexpr DWORD kCopyDeadlineMs = 100000;

std::wstring ProgramPath() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD length = ::GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  return std::wstring(path, length);
}

std::wstring Widen(const char* text) {
  std::wstring wide;
  // Going through unsigned char stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
  for (const char* p = text; *p != '\0'; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  return wide;
}

}  // namespace

// True only in the copy, where the caller goes on with its test. The starting process always gets
// false, even after success, and must return at once; the copy's result reaches it through the
// expectations below.
bool RunsInOwnFolder() {
  if (std::wstring(::GetCommandLineW()).find(kCopyFlag) != std::wstring::npos) return true;

  const std::wstring folder = MakeTempFolder();
  const std::wstring program = ProgramPath();
  // With no separator, npos + 1 wraps to 0 and the whole path is taken as the name.
  const std::wstring copy = folder + L"\\" + program.substr(program.find_last_of(L"\\/") + 1);
  if (!::CopyFileW(program.c_str(), copy.c_str(), TRUE)) {
    ADD_FAILURE() << "could not copy the test program, error " << ::GetLastError();
    file_testing::RemoveFolder(folder);
    return false;
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The filter is the exact Suite.Name, so the copy runs just the calling test.
  std::wstring commandLine = L"\"" + copy + L"\" --gtest_filter=" + Widen(test->test_suite_name()) + L"." +
                             Widen(test->name()) + L" " + kCopyFlag;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  // Output still buffered here would otherwise appear after the copy's, which shares this stdout.
  std::fflush(stdout);
  // Handle inheritance must be on for the standard handles to work in the copy. CreateProcessW may
  // write to the command line, hence the mutable data().
  if (!::CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
    ADD_FAILURE() << "could not start the copy, error " << ::GetLastError();
    file_testing::RemoveFolder(folder);
    return false;
  }
  const win::Handle thread(process.hThread);
  const win::Handle child(process.hProcess);
  // Messages keep running meanwhile: a copy that sends to every window must not wait on us.
  const bool finished = PumpUntil([&] { return ::WaitForSingleObject(child.Get(), 0) == WAIT_OBJECT_0; },
                                  kCopyDeadlineMs);
  // Stays 1 on a timeout, so both expectations below fail.
  DWORD exitCode = 1;
  if (finished) {
    ::GetExitCodeProcess(child.Get(), &exitCode);
  } else {
    ::TerminateProcess(child.Get(), 1);
    ::WaitForSingleObject(child.Get(), 5000);
  }
  EXPECT_TRUE(finished) << "waited " << kCopyDeadlineMs << " ms for the copy to finish the test";
  EXPECT_EQ(exitCode, 0u) << "the copy in its own folder failed the test (its output is above)";
  // A copy that ended early may have left its folder immutable.
  if (!settings::CanCreateFileIn(folder)) SetFolderImmutable(folder, false);
  // Comes after the copy has ended, since Windows won't delete the file of a running program.
  file_testing::RemoveFolder(folder);
  return false;
}

}  // namespace testing_support
