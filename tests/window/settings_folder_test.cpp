// Where the settings go: beside the program when its folder can be written, else in
// %APPDATA%\Countora, made on the first write, and read from there at the next start.
#include <string>

#include "file_test_support.h"
#include "read_only_folder.h"
#include "settings/settings_folder.h"
#include "settings_fixture.h"

namespace countora_test {
namespace {

using testing_support::RunsInOwnFolder;

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST_F(SettingsFileTest, AReadOnlyProgramFolderKeepsTheSettingsInAppData) {
  if (!RunsInOwnFolder()) return;
  if (!testing_support::CanMakeFoldersReadOnly()) GTEST_SKIP() << "no chattr through Wine here";
  const std::wstring appData = testing_support::MakeTempFolder();
  ASSERT_TRUE(::SetEnvironmentVariableW(L"APPDATA", appData.c_str()));
  const std::wstring appDataIni = appData + L"\\Countora\\setting.ini";
  ::DeleteFileW(path_.c_str());
  {
    testing_support::ReadOnlyFolder programFolder(settings::ProgramFolder());
    ASSERT_TRUE(programFolder.Holds()) << "the program's folder could still be written";

    StartAgain();
    EXPECT_EQ(window_->IniPath(), appDataIni);
    EXPECT_EQ(window_->KeptTextPath(), appData + L"\\Countora\\text.kept");
    EXPECT_FALSE(Exists(appData + L"\\Countora")) << "the folder is made on the first write, not at start-up";
    ::SendMessageW(window_->Panel().Check(1), BM_CLICK, 0, 0);
    ::MoveWindow(window_->Hwnd(), 45, 30, 450, 300, TRUE);
    Close();
    EXPECT_FALSE(Exists(path_));
    std::string written;
    ASSERT_TRUE(file_testing::ReadBytes(appDataIni, written)) << "the settings were lost";
    EXPECT_NE(written.find("LSp=0\r\n"), std::string::npos) << written;

    // The next start reads them back from there.
    StartAgain();
    EXPECT_EQ(Check(1), BST_UNCHECKED);
    EXPECT_EQ(Text(Bounds()), Text(RECT{45, 30, 495, 330}));
    Close();
  }
  // Writable again: the portable copy's settings are beside it, and the ones under %APPDATA%
  // are not read.
  StartAgain();
  EXPECT_EQ(window_->IniPath(), path_);
  EXPECT_EQ(Check(1), BST_CHECKED);
  Close();
  EXPECT_TRUE(Exists(path_));
  file_testing::RemoveFolder(appData + L"\\Countora");
  file_testing::RemoveFolder(appData);
}

}  // namespace
}  // namespace countora_test
