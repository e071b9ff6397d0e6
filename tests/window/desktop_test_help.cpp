// The Help menu on the real main window: the ReadMe item follows the file beside the program,
// the shell is asked to open the ReadMe and the home page as a user's choice asks it, and the
// version message reads as it must.
#include <string>
#include <vector>

#include "app/menu_ids.h"
#include "desktop/build_settings.h"
#include "desktop/shell_open.h"
#include "desktop_test_support.h"
#include "file_test_support.h"
#include "main_window_fixture.h"

namespace countora_test {
namespace {

using testing_support::WaitFor;

// What the shell was asked, kept by a stand-in for ShellExecuteExW. Under Wine a web address
// opens no browser, so the call itself is what can be checked.
struct ShellCall {
  int count = 0;
  DWORD size = 0;
  ULONG mask = 0;
  HWND owner = nullptr;
  bool verbGiven = false;
  std::wstring file;
  bool parametersGiven = false;
  bool directoryGiven = false;
  std::wstring directory;
  int show = 0;
  HANDLE process = nullptr;  // handed back to the caller, who must close it
  std::vector<ULONG> masks;  // of every call, in order
  DWORD refuseIdListWith = 0;  // when set, a call with SEE_MASK_INVOKEIDLIST fails with this error
};
ShellCall g_call;

BOOL WINAPI RecordShellCall(SHELLEXECUTEINFOW* info) {
  ++g_call.count;
  g_call.masks.push_back(info->fMask);
  if (g_call.refuseIdListWith != 0 && (info->fMask & SEE_MASK_INVOKEIDLIST) != 0) {
    ::SetLastError(g_call.refuseIdListWith);
    return FALSE;
  }
  g_call.size = info->cbSize;
  g_call.mask = info->fMask;
  g_call.owner = info->hwnd;
  g_call.verbGiven = info->lpVerb != nullptr;
  g_call.file = info->lpFile != nullptr ? info->lpFile : L"";
  g_call.parametersGiven = info->lpParameters != nullptr;
  g_call.directoryGiven = info->lpDirectory != nullptr;
  g_call.directory = info->lpDirectory != nullptr ? info->lpDirectory : L"";
  g_call.show = info->nShow;
  info->hProcess = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  g_call.process = info->hProcess;
  return TRUE;
}

class HelpMenuTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    g_call = ShellCall{};
    previous_ = desktop::SetShellExecuteFunction(&RecordShellCall);
    ::DeleteFileW(ReadMe().c_str());
  }
  void TearDown() override {
    desktop::SetShellExecuteFunction(previous_);
    ::DeleteFileW(ReadMe().c_str());
  }

  // Beside the running program, which here is this test.
  static std::wstring ReadMe() { return desktop_testing::TestFolder() + L"\\ReadMe.txt"; }
  HMENU Help() { return ::GetSubMenu(::GetMenu(window_.Hwnd()), 3); }
  // The menu dropping down: the system sends WM_INITMENUPOPUP before it shows.
  bool ReadMeEnabledWhenDropped() {
    ::SendMessageW(window_.Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Help()), 3);
    return (::GetMenuState(Help(), app::kHelpItemBase + app::kHelpReadMe, MF_BYCOMMAND) & MF_GRAYED) == 0;
  }
  void Choose(int index) {
    ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kHelpItemBase + index, 0);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
  }

  desktop::ShellExecuteFunction previous_ = nullptr;
};

TEST_F(HelpMenuTest, ReadMeItemIsEnabledExactlyWhileTheFileIsThere) {
  EXPECT_FALSE(ReadMeEnabledWhenDropped());
  ASSERT_TRUE(file_testing::WriteBytes(ReadMe(), "read me"));
  EXPECT_TRUE(ReadMeEnabledWhenDropped());  // no restart needed
  ::DeleteFileW(ReadMe().c_str());
  EXPECT_FALSE(ReadMeEnabledWhenDropped());
  // The other two items are always there to choose.
  for (int index : {app::kHelpHomePage, app::kHelpVersion}) {
    EXPECT_EQ(::GetMenuState(Help(), app::kHelpItemBase + index, MF_BYCOMMAND) & MF_GRAYED, 0u);
  }
}

TEST_F(HelpMenuTest, ReadMeOpensWithTheDefaultActionInItsFolder) {
  ASSERT_TRUE(file_testing::WriteBytes(ReadMe(), "read me"));
  ASSERT_TRUE(ReadMeEnabledWhenDropped());
  Choose(app::kHelpReadMe);
  ASSERT_EQ(g_call.count, 1);
  EXPECT_EQ(g_call.size, sizeof(SHELLEXECUTEINFOW));
  EXPECT_EQ(g_call.mask, static_cast<ULONG>(0x444C));  // id list, keep process, no error UI, Unicode
  EXPECT_EQ(g_call.owner, window_.Hwnd());
  EXPECT_FALSE(g_call.verbGiven);
  EXPECT_EQ(g_call.file, ReadMe());
  EXPECT_FALSE(g_call.parametersGiven);
  EXPECT_EQ(g_call.directory, desktop_testing::TestFolder());
  EXPECT_EQ(g_call.show, SW_SHOW);
  DWORD flags = 0;
  EXPECT_FALSE(::GetHandleInformation(g_call.process, &flags)) << "the process handle was left open";
}

// Wine's shell refuses the id-list flag without an id list; the open is asked once more without
// it. Any other refusal is the answer.
TEST_F(HelpMenuTest, ReadMeRefusedAsAnInvalidParameterIsAskedOnceMoreWithoutTheIdList) {
  ASSERT_TRUE(file_testing::WriteBytes(ReadMe(), "read me"));
  ASSERT_TRUE(ReadMeEnabledWhenDropped());
  const struct {
    DWORD error;
    std::vector<ULONG> masks;
  } rows[] = {{ERROR_INVALID_PARAMETER, {0x444C, 0x4440}}, {ERROR_FILE_NOT_FOUND, {0x444C}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.error);
    g_call = ShellCall{};
    g_call.refuseIdListWith = row.error;
    Choose(app::kHelpReadMe);
    EXPECT_EQ(g_call.masks, row.masks);
    if (row.masks.size() == 2) {
      EXPECT_EQ(g_call.file, ReadMe());
      EXPECT_EQ(g_call.directory, desktop_testing::TestFolder());
      DWORD flags = 0;
      EXPECT_FALSE(::GetHandleInformation(g_call.process, &flags)) << "the process handle was left open";
    }
  }
}

TEST_F(HelpMenuTest, ReadMeGoneSinceTheMenuDroppedOpensNothing) {
  ASSERT_TRUE(file_testing::WriteBytes(ReadMe(), "read me"));
  ASSERT_TRUE(ReadMeEnabledWhenDropped());
  ::DeleteFileW(ReadMe().c_str());
  Choose(app::kHelpReadMe);
  EXPECT_EQ(g_call.count, 0);
}

TEST_F(HelpMenuTest, HomePageOpensTheAddressOfTheBuildWithNoFolder) {
  Choose(app::kHelpHomePage);
  ASSERT_EQ(g_call.count, 1);
  EXPECT_EQ(g_call.file, COUNTORA_HOMEPAGE_URL);
  EXPECT_FALSE(g_call.directoryGiven);
  EXPECT_EQ(g_call.mask, static_cast<ULONG>(0x444C));
  EXPECT_EQ(g_call.size, sizeof(SHELLEXECUTEINFOW));
}

TEST_F(HelpMenuTest, VersionMessageShowsTitleVersionAndAuthorWithOnlyOk) {
  std::wstring text;
  int buttons = -1;
  bool icon = true;
  file_testing::ModalDriver driver({[&] {
    HWND box = file_testing::FindDialog(L"Countora");
    if (box == nullptr) return false;
    text = file_testing::MessageText(box);
    buttons = 0;
    icon = false;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t kind[32] = {};
      ::GetClassNameW(child, kind, 32);
      if (std::wstring(kind) == L"Button") ++buttons;
      if (std::wstring(kind) == L"Static" && (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        icon = icon || ::SendMessageW(child, STM_GETICON, 0, 0) != 0;
      }
    }
    file_testing::PressButton(box, IDOK);
    return true;
  }});
  Choose(app::kHelpVersion);
  ASSERT_TRUE(WaitFor([&] { return driver.Done(); }, "the version message to be answered"));
  EXPECT_EQ(text, L"Countora Ver1.1.3\t\u4F5C\u8005 \u304F\u308B\u304F\u308B");  // "作者 くるくる"
  EXPECT_EQ(buttons, 1);
  EXPECT_FALSE(icon);
  EXPECT_TRUE(driver.Unexpected().empty());
}

}  // namespace
}  // namespace countora_test
