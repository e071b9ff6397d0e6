// Saving the count report as a user does: the save dialog driven for real, the completion of
// ".txt", the program's own overwrite question, and a report that cannot be written.
#include <string>

#include "app/menu_ids.h"
#include "file_test_support.h"
#include "main_window_fixture.h"

namespace countora_test {
namespace {

using file_testing::AnswerMessage;
using file_testing::ChooseInFileDialog;
using file_testing::ModalDriver;
using file_testing::Then;
using testing_support::PumpUntil;

// The save dialog's title; its question's caption (the title and "confirmation").
const std::wstring kSaveTitle = L"\u540D\u524D\u3092\u4ED8\u3051\u3066\u4FDD\u5B58";
const std::wstring kQuestionCaption = kSaveTitle + L"\u306E\u78BA\u8A8D";
// The question for memo: "memo.txt already exists.", CR LF, "Overwrite it?"
const std::wstring kMemoQuestion =
    L"memo.txt \u306F\u65E2\u306B\u5B58\u5728\u3057\u307E\u3059\u3002\r\n"
    L"\u4E0A\u66F8\u304D\u3057\u307E\u3059\u304B?";
// The first line of the notice of a report that cannot be written.
const std::wstring kCannotWrite =
    L"\u30AB\u30A6\u30F3\u30C8\u7D50\u679C\u3092\u4FDD\u5B58\u3067\u304D\u307E\u305B\u3093\u3067\u3057\u305F\u3002";

// The report of the text "AB", CR LF, "C" with the boxes at 3, 5, 2, 0, 0, 0: UTF-8, no mark,
// nothing after the C.
const std::string kReportBytes =
    "\xE6\x96\x87\xE5\xAD\x97\xE6\x95\xB0\xEF\xBC\x9A" "3\r\n"              // characters
    "\xE3\x83\x90\xE3\x82\xA4\xE3\x83\x88\xE6\x95\xB0\xEF\xBC\x9A" "5\r\n"  // bytes
    "\xE8\xA1\x8C\xE6\x95\xB0\xEF\xBC\x9A" "2\r\n"                          // lines
    "\xE5\x8D\x8A\xE8\xA7\x92\xE7\xA9\xBA\xE7\x99\xBD\xEF\xBC\x9A" "0\r\n"  // spaces
    "\xE5\x85\xA8\xE8\xA7\x92\xE7\xA9\xBA\xE7\x99\xBD\xEF\xBC\x9A" "0\r\n"  // full-width spaces
    "\xE3\x82\xBF\xE3\x83\x96\xE6\x96\x87\xE5\xAD\x97\xEF\xBC\x9A" "0\r\n"  // tabs
    "\r\n"
    "----- \xE5\x85\xA5\xE5\x8A\x9B\xE6\x96\x87\xE5\xAD\x97 -----\r\n"     // the heading
    "AB\r\n"
    "C";

class FileSaveTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    folder_ = testing_support::MakeTempFolder();
    // The text and the boxes of the report's worked example.
    window_.txtW().SetText(L"AB\r\nC");
    const std::pair<int, const wchar_t*> boxes[] = {{0, L"3"}, {2, L"5"}, {1, L"2"}, {5, L"0"}, {6, L"0"}, {7, L"0"}};
    for (const auto& [slot, text] : boxes) window_.Panel().SetBoxText(slot, text);
    window_.Panel().SetStatus(L"");
  }
  void TearDown() override { file_testing::RemoveFolder(folder_); }

  // Runs File > Save while the driver works its dialogs. The pump tests its condition only
  // between messages, so once it holds the command has returned.
  void Save(ModalDriver& driver) {
    ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kFileItemBase + app::kFileSave, 0);
    ASSERT_TRUE(PumpUntil([&] { return driver.Done() || driver.TimedOut(); }, 40000));
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_TRUE(driver.Unexpected().empty()) << testing::PrintToString(driver.Unexpected());
  }
  int FileCount() { return static_cast<int>(file_testing::FolderEntries(folder_).size()); }
  std::string Contents(const std::wstring& name) {
    std::string bytes;
    EXPECT_TRUE(file_testing::ReadBytes(folder_ + L"\\" + name, bytes)) << testing::PrintToString(name);
    return bytes;
  }
  // Nothing that the user sees has changed.
  void ExpectUnchanged() {
    EXPECT_EQ(window_.txtW().Text(), L"AB\r\nC");
    EXPECT_EQ(Counts(), L"3,5,2,0,0,0");
    EXPECT_EQ(Status(), L"");
  }

  std::wstring folder_;
};

TEST_F(FileSaveTest, NameWithoutExtensionIsWrittenAsTxtReport) {
  ModalDriver driver(ChooseInFileDialog(kSaveTitle, folder_ + L"\\memo"));
  Save(driver);
  EXPECT_EQ(file_testing::FolderEntries(folder_), std::vector<std::wstring>{L"memo.txt"});  // no stray file
  EXPECT_EQ(Contents(L"memo.txt"), kReportBytes);
  ExpectUnchanged();
}

TEST_F(FileSaveTest, ExtensionTestIsCaseSensitive) {
  ModalDriver driver(ChooseInFileDialog(kSaveTitle, folder_ + L"\\memo.TXT"));
  Save(driver);
  EXPECT_EQ(file_testing::FolderEntries(folder_), std::vector<std::wstring>{L"memo.TXT.txt"});
  EXPECT_EQ(Contents(L"memo.TXT.txt"), kReportBytes);
}

TEST_F(FileSaveTest, OwnOverwriteQuestionNoKeepsTheFileYesReplacesIt) {
  ASSERT_TRUE(file_testing::WriteBytes(folder_ + L"\\memo.txt", "older report"));
  std::wstring question;
  {
    ModalDriver driver(Then(ChooseInFileDialog(kSaveTitle, folder_ + L"\\memo"),
                            {AnswerMessage(kQuestionCaption, IDNO, &question)}));
    Save(driver);
  }
  EXPECT_EQ(question, kMemoQuestion);
  EXPECT_EQ(Contents(L"memo.txt"), "older report");
  question.clear();
  {
    ModalDriver driver(Then(ChooseInFileDialog(kSaveTitle, folder_ + L"\\memo"),
                            {AnswerMessage(kQuestionCaption, IDYES, &question)}));
    Save(driver);
  }
  EXPECT_EQ(question, kMemoQuestion);
  EXPECT_EQ(Contents(L"memo.txt"), kReportBytes);
  EXPECT_EQ(FileCount(), 1);
  ExpectUnchanged();
}

TEST_F(FileSaveTest, FolderGoneBeforeTheWriteIsNamedAndNothingChanges) {
  // The folder goes while the question is on screen, so the write meets a missing folder.
  const std::wstring inner = folder_ + L"\\inner";
  ASSERT_TRUE(::CreateDirectoryW(inner.c_str(), nullptr));
  ASSERT_TRUE(file_testing::WriteBytes(inner + L"\\memo.txt", "older report"));
  std::wstring notice;
  ModalDriver driver(Then(ChooseInFileDialog(kSaveTitle, inner + L"\\memo"),
                          {[&] {
                             if (file_testing::FindDialog(kQuestionCaption) == nullptr) return false;
                             file_testing::RemoveFolder(inner);
                             return true;
                           },
                           AnswerMessage(kQuestionCaption, IDYES, nullptr),
                           AnswerMessage(L"Countora", IDOK, &notice)}));
  Save(driver);
  EXPECT_EQ(notice.find(kCannotWrite), 0u) << testing::PrintToString(notice);
  EXPECT_NE(notice.find(inner + L"\\memo.txt"), std::wstring::npos);
  EXPECT_EQ(::GetFileAttributesW(inner.c_str()), INVALID_FILE_ATTRIBUTES);
  ExpectUnchanged();
}

}  // namespace
}  // namespace countora_test
