// Opening files as a user does: the open dialog, each encoding, a drop on the text area or the
// gutter, the command line, and files that cannot be read.
#include <shlwapi.h>

#include <string>
#include <string_view>

#include "app/menu_ids.h"
#include "file_test_support.h"
#include "main_window_fixture.h"
#include "win/handle.h"

namespace countora_test {
namespace {

using namespace std::string_literals;
using file_testing::AnswerMessage;
using file_testing::ModalDriver;
using testing_support::MakeDrop;
using testing_support::PumpUntil;

// The open dialog's title, and the first line of the notice of a file that cannot be read.
const std::wstring kOpenTitle = L"\u30D5\u30A1\u30A4\u30EB\u3092\u958B\u304F";
const std::wstring kCannotRead =
    L"\u30D5\u30A1\u30A4\u30EB\u3092\u8AAD\u307F\u8FBC\u3081\u307E\u305B\u3093\u3067\u3057\u305F\u3002";

// The sample of most rows: Japanese words, a space, a line break, a tab, a full-width space.
const std::wstring kSample =
    L"\u65E5\u672C\u8A9E \u30C6\u30AD\u30B9\u30C8\r\n\t\u4E8C\u884C\u76EE\u3000\u3067\u3059";
// Its counts with the initial options: characters, bytes, lines, spaces, full-width, tabs.
const std::wstring kSampleCounts = L"15,28,2,1,1,1";

class FileOpenTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    folder_ = testing_support::MakeTempFolder();
  }
  void TearDown() override { file_testing::RemoveFolder(folder_); }

  std::wstring File(const std::wstring& name, std::string_view bytes) {
    const std::wstring path = folder_ + L"\\" + name;
    EXPECT_TRUE(file_testing::WriteBytes(path, bytes));
    return path;
  }
  // Opens `path` while a driver answers the notice it is expected to raise; returns its text.
  std::wstring OpenExpectingNotice(const std::wstring& path) {
    std::wstring text;
    ModalDriver driver({AnswerMessage(L"Countora", IDOK, &text)});
    window_.sReadText(path);
    EXPECT_TRUE(driver.Done());
    EXPECT_TRUE(driver.Unexpected().empty());
    return text;
  }
  void Drop(HWND target, const std::initializer_list<std::wstring>& paths) {
    ::SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
  }

  std::wstring folder_;
};

TEST_F(FileOpenTest, OpenDialogDrivenForRealOpensTheChosenFile) {
  // A name outside every code page, with a space: paths go to the system as UTF-16. Then the
  // longest path Wine's dialog takes (259 units): it keeps the path in MAX_PATH buffers of its
  // own, so the longer paths the 512-unit buffer would hold cannot be chosen there.
  const std::wstring longFolder = folder_ + L"\\" + std::wstring(150, L'f');
  ASSERT_TRUE(::CreateDirectoryW(longFolder.c_str(), nullptr));
  const std::wstring longName = std::wstring(259 - longFolder.size() - 5, L'n') + L".txt";
  const std::wstring paths[] = {File(L"\u65E5\u672C\u8A9E \u540D\u524D \u0416.txt", "first\nsecond"),
                                File(std::wstring(150, L'f') + L"\\" + longName, "first\nsecond")};
  ASSERT_EQ(paths[1].size(), 259u);
  for (const std::wstring& path : paths) {
    SCOPED_TRACE(testing::PrintToString(path));
    SetTextAndCount(L"old text");
    ModalDriver driver(file_testing::ChooseInFileDialog(kOpenTitle, path));
    ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kFileItemBase + app::kFileOpen, 0);
    ASSERT_TRUE(PumpUntil([&] { return driver.Done() || driver.TimedOut(); }, 40000));
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_TRUE(driver.Unexpected().empty()) << testing::PrintToString(driver.Unexpected());
    EXPECT_EQ(window_.txtW().Text(), L"first\r\nsecond");  // replaced whole, LF shown as a line break
    EXPECT_EQ(Counts(), L"11,11,2,0,0,0");
    EXPECT_EQ(Status(), kCounted);
  }
}

TEST_F(FileOpenTest, CancelledOpenDialogChangesNothing) {
  SetTextAndCount(L"kept");
  window_.Panel().SetStatus(L"");
  ModalDriver driver(file_testing::CancelFileDialog(kOpenTitle));
  ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kFileItemBase + app::kFileOpen, 0);
  ASSERT_TRUE(PumpUntil([&] { return driver.Done(); }, 40000));
  ASSERT_TRUE(testing_support::WaitForPostedMessages());
  EXPECT_TRUE(driver.Unexpected().empty());
  EXPECT_EQ(window_.txtW().Text(), L"kept");
  EXPECT_EQ(Status(), L"");  // no count ran
  EXPECT_EQ(Box(app::kSlotCharacters), L"4");
}

struct EncodingRow {
  const char* name;
  std::string bytes;
  std::wstring text;
  std::wstring counts;
};

TEST_F(FileOpenTest, EachEncodingOpensAsItsText) {
  const EncodingRow rows[] = {
      // The six encodings, with and without their marks.
      {"ShiftJis",
       "\x93\xFA\x96{\x8C\xEA \x83" "e\x83L\x83X\x83g\r\n"
       "\t\x93\xF1\x8Ds\x96\xDA\x81@\x82\xC5\x82\xB7"s,
       kSample, kSampleCounts},
      {"EucJp",
       "\xC6\xFC\xCB\xDC\xB8\xEC \xA5\xC6\xA5\xAD\xA5\xB9\xA5\xC8\r\n"
       "\t\xC6\xF3\xB9\xD4\xCC\xDC\xA1\xA1\xA4\xC7\xA4\xB9"s,
       kSample, kSampleCounts},
      {"Iso2022Jp",
       "\x1B$BF|K\\8l\x1B(B \x1B$B%F%-%9%H\x1B(B\r\n"
       "\t\x1B$BFs9TL\\!!$G$9\x1B(B"s,
       kSample, kSampleCounts},
      {"Utf8",
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\r\n"
       "\t\xE4\xBA\x8C\xE8\xA1\x8C\xE7\x9B\xAE\xE3\x80\x80\xE3\x81\xA7\xE3\x81\x99"s,
       kSample, kSampleCounts},
      {"Utf8WithBom",
       "\xEF\xBB\xBF"
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\r\n"
       "\t\xE4\xBA\x8C\xE8\xA1\x8C\xE7\x9B\xAE\xE3\x80\x80\xE3\x81\xA7\xE3\x81\x99"s,
       kSample, kSampleCounts},
      {"Utf16LeWithBom",
       "\xFF\xFE"
       "\xE5" "e,g\x9E\x8A \x00\xC6" "0\xAD" "0\xB9" "0\xC8" "0\r\x00\n\x00"
       "\t\x00\x8CNL\x88\xEEv\x00" "0g0Y0"s,
       kSample, kSampleCounts},
      // Without its mark UTF-16 wins only where the other scores are lower: here the NUL high
      // bytes of the ASCII letters hold Shift_JIS down.
      {"Utf16LeWithoutBom",
       "\xC6" "0\xB9" "0\xC8" "0 \x00" "a\x00" "b\x00" "c\x00\r\x00\n\x00" "g0Y0"s,
       L"\u30C6\u30B9\u30C8 abc\r\n\u3067\u3059", L"9,14,2,1,0,0"},
      {"Utf7", "+ZeVnLIqe- +MMYwrTC5MMg-\r\n\t+ToyITHbuMAAwZzBZ-"s, kSample, kSampleCounts},
      // UTF-8 whose first 1000 bytes are ASCII still opens as UTF-8, not as Shift_JIS mojibake.
      {"Utf8AfterLongAsciiStart", std::string(1200, 'a') + "\xE6\x97\xA5\xE6\x9C\xAC",
       std::wstring(1200, L'a') + L"\u65E5\u672C", L"1202,1204,1,0,0,0"},
      // What the edit window would not show right.
      {"LfOnlyShowsAsLines", "one\ntwo\nthree"s, L"one\r\ntwo\r\nthree", L"11,11,3,0,0,0"},
      {"LoneCrShowsAsLine", "a\rb"s, L"a\r\nb", L"2,2,2,0,0,0"},
      {"NulBecomesReplacementAndKeepsTheRest", "abc\x00" "def"s, L"abc\uFFFD" L"def", L"7,8,1,0,0,0"},
      {"OddLengthUtf16EndsInReplacement", "\xFF\xFE" "a\x00" "b\x00" "c"s, L"ab\uFFFD", L"3,4,1,0,0,0"},
      // Opening replaces the whole text, so an empty file empties the text area.
      {"EmptyFileEmptiesTheTextArea", ""s, L"", L"0,0,1,0,0,0"},
  };
  for (const EncodingRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string_view name = row.name;
    const std::wstring path = File(std::wstring(name.begin(), name.end()) + L".txt", row.bytes);
    SetTextAndCount(L"previous text");
    window_.sReadText(path);
    EXPECT_EQ(window_.txtW().Text(), row.text);
    EXPECT_EQ(Counts(), row.counts);
    EXPECT_EQ(Status(), kCounted);
  }
}

TEST_F(FileOpenTest, DroppedFileOpensFromTheTextAreaAndTheGutter) {
  const std::wstring first = File(L"first.txt", "dropped\r\ntext");
  const std::wstring second = File(L"second.txt", "second");
  const std::wstring third = File(L"third.txt", "third");
  SetTextAndCount(L"before");
  Drop(Edit(), {first});
  EXPECT_EQ(window_.txtW().Text(), L"dropped\r\ntext");
  EXPECT_EQ(Counts(), L"11,11,2,0,0,0");
  // Of three dropped files only the first opens.
  Drop(Edit(), {third, first, second});
  EXPECT_EQ(window_.txtW().Text(), L"third");
  EXPECT_EQ(Box(app::kSlotCharacters), L"5");
  // The gutter and ruler are the control's own window: a drop there behaves alike.
  Drop(window_.txtW().Hwnd(), {second, third});
  EXPECT_EQ(window_.txtW().Text(), L"second");
  EXPECT_EQ(Box(app::kSlotCharacters), L"6");
  EXPECT_EQ(Status(), kCounted);
  // A path near the dialogs' 512 units opens whole: the file layer takes long paths.
  std::wstring deep = folder_;
  for (wchar_t name : {L'd', L'e'}) {
    deep += L"\\" + std::wstring(200, name);
    ASSERT_TRUE(::CreateDirectoryW(deep.c_str(), nullptr));
  }
  const std::wstring longPath = deep + L"\\" + std::wstring(505 - deep.size(), L'x') + L".txt";
  ASSERT_EQ(longPath.size(), 510u);
  ASSERT_TRUE(file_testing::WriteBytes(longPath, "long path"));
  Drop(Edit(), {longPath});
  EXPECT_EQ(window_.txtW().Text(), L"long path");
}

TEST_F(FileOpenTest, DroppedFolderInsertsItsPathAndDoesNotCount) {
  SetTextAndCount(L"ab");
  window_.txtW().SetSelStart(1);
  Drop(window_.txtW().Hwnd(), {folder_});
  EXPECT_EQ(window_.txtW().Text(), L"a" + folder_ + L"\r\nb");
  EXPECT_EQ(Box(app::kSlotCharacters), L"2");  // the next key or click recounts, not the drop
}

TEST_F(FileOpenTest, FileHeldWithoutSharingIsNamedAndTheTextKept) {
  const std::wstring path = File(L"locked.txt", "secret");
  win::FileHandle holder(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder.IsValid());
  SetTextAndCount(L"my work");
  window_.Panel().SetStatus(L"");
  const std::wstring notice = OpenExpectingNotice(path);
  holder.Reset();
  EXPECT_EQ(notice.find(kCannotRead), 0u) << testing::PrintToString(notice);
  EXPECT_NE(notice.find(path), std::wstring::npos);
  EXPECT_NE(notice.find(L"32"), std::wstring::npos);  // ERROR_SHARING_VIOLATION
  EXPECT_EQ(window_.txtW().Text(), L"my work");
  EXPECT_EQ(Status(), kCounted);  // the recount still runs
}

TEST_F(FileOpenTest, FolderGivenAsFileIsNamedAndTheTextKept) {
  SetTextAndCount(L"my work");
  const std::wstring notice = OpenExpectingNotice(folder_);
  EXPECT_NE(notice.find(folder_), std::wstring::npos);
  EXPECT_EQ(window_.txtW().Text(), L"my work");
  EXPECT_EQ(Status(), kCounted);
}

TEST_F(FileOpenTest, FileOverFourGigabytesIsRefusedWholeNotTruncated) {
  // Sparse: 4 GiB and 5 bytes, which a 32-bit size would take for a 5-byte file.
  const std::wstring path = folder_ + L"\\huge.txt";
  {
    win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file.IsValid());
    LARGE_INTEGER end{};
    end.QuadPart = (LONGLONG{1} << 32) + 5;
    ASSERT_TRUE(::SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(::SetEndOfFile(file.Get()));
  }
  SetTextAndCount(L"my work");
  const std::wstring notice = OpenExpectingNotice(path);
  EXPECT_NE(notice.find(path), std::wstring::npos);
  EXPECT_NE(notice.find(L"\u5927\u304D\u3059\u304E"), std::wstring::npos);  // "too large"
  EXPECT_EQ(window_.txtW().Text(), L"my work");
}

TEST_F(FileOpenTest, VanishedFileIsPassedOverSilently) {
  SetTextAndCount(L"my work");
  ModalDriver driver({});
  window_.sReadText(folder_ + L"\\gone.txt");
  ASSERT_TRUE(testing_support::WaitForPostedMessages());
  EXPECT_TRUE(driver.Unexpected().empty());
  EXPECT_EQ(window_.txtW().Text(), L"my work");
  EXPECT_EQ(Status(), kCounted);
}

TEST_F(FileOpenTest, FileExitClosesTheWindow) {
  HWND main = window_.Hwnd();
  ::PostMessageW(main, WM_COMMAND, app::kFileItemBase + app::kFileExit, 0);
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(main); }));
}

// The command line, as the program's start-up step splits and opens it.
TEST(FileCommandLineTest, OpensOnlyTheFirstPathThatExists) {
  const std::wstring parent = testing_support::MakeTempFolder();
  const std::wstring folder = parent + L"\\with space";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring one = folder + L"\\one.txt";
  const std::wstring two = folder + L"\\two.txt";
  ASSERT_TRUE(file_testing::WriteBytes(one, "one"));
  ASSERT_TRUE(file_testing::WriteBytes(two, "two"));
  // What an unquoted path names before its first space.
  ASSERT_TRUE(file_testing::WriteBytes(parent + L"\\with", "cut"));
  struct Row {
    const char* name;
    std::wstring commandLine;
    std::wstring text;
  } rows[] = {
      {"QuotedPathWithSpace", L"\"" + one + L"\"", L"one"},
      {"TwoQuotedPathsOpenTheFirst", L"\"" + two + L"\" \"" + one + L"\"", L"two"},
      {"MissingPathOpensNothing", L"\"" + folder + L"\\none.txt\"", L""},
      {"UnquotedPathIsCutAtTheSpace", one, L"cut"},
      {"EmptyCommandLine", L"", L""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    app::MainWindow window;
    app::MainWindow::StartOptions options;
    options.commandLine = row.commandLine;
    ASSERT_TRUE(testing_support::CreateMainWindow(window, options));
    EXPECT_EQ(window.txtW().Text(), row.text);
    // A file opened at start-up has been counted; nothing else has.
    EXPECT_EQ(testing_support::WindowText(window.Panel().Status()), row.text.empty() ? L"" : kCounted);
    EXPECT_EQ(testing_support::WindowText(window.Panel().Box(app::kSlotCharacters)), row.text.empty() ? L"" : L"3");
  }
  file_testing::RemoveFolder(parent);
}

}  // namespace
}  // namespace countora_test
