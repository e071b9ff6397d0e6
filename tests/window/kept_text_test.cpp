// The kept text on the real main window, each test beside a text.kept of its own (see
// own_folder.h): typed text back with its counts, selection and scroll after a restart, the
// write after a pause, the end of a session, a command-line file winning, the clipboard's text
// not kept until edited, the switch, bad files moved aside, and a read-only program folder.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/menu_ids.h"
#include "core/kept_text.h"
#include "desktop_test_support.h"
#include "fileio/kept_text_file.h"
#include "fileio/report_writer.h"
#include "fileio/system_error.h"
#include "file_test_support.h"
#include "own_folder.h"
#include "read_only_folder.h"
#include "settings/settings_folder.h"
#include "system_input.h"
#include "win/handle.h"
#include "window_test_support.h"

namespace countora_test {
namespace {

using testing_support::RunsInOwnFolder;
using testing_support::WaitFor;
using testing_support::WindowText;

// Expected as the whole status after a start that brought text back.
constexpr wchar_t kRestored[] = L"\u524d\u56de\u306e\u30c6\u30ad\u30b9\u30c8\u3092\u5fa9\u5143\u3057\u307e\u3057\u305f";
// Only the beginning of the status after a bad file, so it is compared as a prefix.
constexpr wchar_t kRefusedStart[] = L"\u524d\u56de\u306e\u30c6\u30ad\u30b9\u30c8\u304c\u58ca\u308c";

constexpr wchar_t kNotWritten[] = L"\u30c6\u30ad\u30b9\u30c8\u3092\u4fdd\u5b58\u3067\u304d\u307e\u305b\u3093\u3067\u3057\u305f (";
const std::wstring kNotAFile = std::wstring(kNotWritten) +
    L"text.kept \u304c\u30d5\u30a1\u30a4\u30eb\u3067\u306f\u306a\u3044\u305f\u3081\u3001\u3053\u3053\u306b\u306f"
    L"\u4fdd\u5b58\u3067\u304d\u307e\u305b\u3093)";

std::wstring NotWrittenBecause(DWORD code) { return kNotWritten + fileio::MakeSystemError(code).text + L")"; }

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Whether the folder lists the name: under Wine a pipe has no attributes to ask for.
bool Listed(const std::wstring& path) {
  WIN32_FIND_DATAW found{};
  const win::FindHandle search(::FindFirstFileW(path.c_str(), &found));
  return search.IsValid();
}

// Removes a link or a pipe by Unix: Wine's DeleteFileW on a link deletes the file it leads to,
// and refuses a pipe.
::testing::AssertionResult RemoveByUnix(const std::wstring& path) {
  if (!testing_support::RunUnixProgram("/bin/rm -f \"" + testing_support::UnixPathOf(path) + "\"")) {
    return ::testing::AssertionFailure() << "rm did not start";
  }
  return WaitFor([&] { return !Listed(path); }, "the name to go");
}

// The file type of what the name opens without following a link, or FILE_TYPE_UNKNOWN.
DWORD FileTypeOf(const std::wstring& path) {
  const win::FileHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING,
                                           FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return file.IsValid() ? ::GetFileType(file.Get()) : FILE_TYPE_UNKNOWN;
}

class KeptTextTest : public ::testing::Test {
 protected:
  void TearDown() override {
    fileio::FailKeptWritesForTests(ERROR_SUCCESS);
    fileio::SetBeforeMoveHook(nullptr);
    if (window_ != nullptr && ::IsWindow(window_->Hwnd())) Close();
  }
  void Start(const std::wstring& commandLine = std::wstring()) {
    window_ = std::make_unique<app::MainWindow>();
    app::MainWindow::StartOptions options;
    options.quitOnClose = false;
    options.commandLine = commandLine;
    ASSERT_TRUE(window_->Create(options));
    window_->Show(SW_SHOWNORMAL);
    ASSERT_TRUE(testing_support::WaitForPainted(window_->Hwnd()));
  }
  void Close() {
    HWND hwnd = window_->Hwnd();
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hwnd); }, "the main window to close"));
  }
  HWND Edit() { return window_->txtW().hText(); }
  std::wstring Text() { return window_->txtW().Text(); }
  std::wstring Status() { return WindowText(window_->Panel().Status()); }
  std::wstring Box(int slot) { return WindowText(window_->Panel().Box(slot)); }
  void Type(const std::wstring& text) {
    testing_support::TypeText(Edit(), text);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
  }
  // The text in the kept file, or "<none>" / "<VERDICT>" when there is no whole one.
  std::wstring KeptOnDisk() {
    std::string bytes;
    if (!file_testing::ReadBytes(keptPath_, bytes)) return L"<none>";
    const core::KeptFile file = core::ParseKeptFile(bytes);
    if (file.verdict != core::KeptVerdict::Whole) {
      const std::string name = core::KeptVerdictName(file.verdict);
      return L"<" + std::wstring(name.begin(), name.end()) + L">";
    }
    return std::wstring(file.text.begin(), file.text.end());
  }
  ::testing::AssertionResult WaitForKept(const std::wstring& text) {
    return WaitFor([&] { return KeptOnDisk() == text; }, "the kept file to hold the text");
  }
  std::pair<DWORD, DWORD> Selection() {
    DWORD start = 0, end = 0;
    ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  std::pair<int, int> CaretPoint() {
    POINT at{};
    ::GetCaretPos(&at);
    return {at.x, at.y};
  }
  std::pair<int, int> PointOf(std::size_t index) {
    const LRESULT at = ::SendMessageW(Edit(), EM_POSFROMCHAR, index, 0);
    return {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  }
  void Menu(int index) { ::SendMessageW(window_->Hwnd(), WM_COMMAND, app::kOptionItemBase + index, 0); }

  std::unique_ptr<app::MainWindow> window_;
  const std::wstring folder_ = settings::ProgramFolder();
  // Built from folder_, which must therefore stay declared before it: members are initialised in
  // the order of their declaration.
  const std::wstring keptPath_ = folder_ + L"\\text.kept";
};

TEST_F(KeptTextTest, TypedTextComesBackWithItsCountsSelectionAndScroll) {
  if (!RunsInOwnFolder()) return;
  Start();
  EXPECT_TRUE(window_->KeepText()) << "on by default";
  EXPECT_EQ(Status(), L"");
  std::wstring lines;
  // Sixty lines that each end in Enter, and the unfinished one typed after them, make the 61 lines
  // expected below.
  for (int n = 0; n < 60; ++n) lines += L"\u884c " + std::to_wstring(n) + L"\r";
  Type(lines + L"\u3042\u3044\u3046");
  ASSERT_TRUE(WaitFor([&] { return Box(app::kSlotLines) == L"61"; }, "the count of 61 lines"));
  // Read back from the text area rather than built from what was typed, so that the positions
  // below count its line breaks as the control stores them.
  const std::wstring typed = Text();
  // The last two characters selected backwards (the caret at their start), and the view
  // scrolled up to line 20.
  ::SendMessageW(Edit(), EM_SETSEL, static_cast<WPARAM>(typed.size()), static_cast<LPARAM>(typed.size() - 2));
  ASSERT_EQ(::GetFocus(), Edit());
  ::SendMessageW(Edit(), EM_LINESCROLL, 0, -(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0) - 20));
  ASSERT_EQ(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0), 20);
  const std::wstring characters = Box(app::kSlotCharacters);
  Close();
  EXPECT_EQ(KeptOnDisk(), typed);

  Start();
  EXPECT_EQ(Text(), typed);
  EXPECT_EQ(Box(app::kSlotCharacters), characters);
  EXPECT_EQ(Box(app::kSlotLines), L"61");
  EXPECT_EQ(Selection(), std::make_pair(static_cast<DWORD>(typed.size() - 2), static_cast<DWORD>(typed.size())));
  EXPECT_EQ(::SendMessageW(Edit(), EM_GETFIRSTVISIBLELINE, 0, 0), 20);
  EXPECT_EQ(Status(), kRestored);
  ASSERT_EQ(::GetFocus(), Edit());
  // A selection restored forwards would pass the check of Selection() above, but its caret would
  // stand at the end and fail here.
  EXPECT_EQ(CaretPoint(), PointOf(typed.size() - 2)) << "the caret at the selection's start, where it was";
  // Typing replaces the restored selection, and the text is kept again.
  Type(L"!");
  EXPECT_EQ(Text(), typed.substr(0, typed.size() - 2) + L"!");
  ASSERT_TRUE(WaitForKept(Text()));
}

// Closed with the focus on a check box, a selection made leftwards is kept with its caret at
// its start, as the text area had it, and comes back so.
TEST_F(KeptTextTest, ALeftwardSelectionKeepsItsCaretEndWhenClosedFromACheckBox) {
  if (!RunsInOwnFolder()) return;
  Start();
  Type(L"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053");  // あ..こ
  ASSERT_TRUE(WaitFor([&] { return Box(app::kSlotCharacters) == L"10"; }, "the count of 10"));
  ::SetFocus(Edit());
  testing_support::PressOnKeyboard(VK_END, /*shift=*/false, /*control=*/true);
  for (int i = 0; i < 3; ++i) testing_support::PressOnKeyboard(VK_LEFT, /*shift=*/true);
  ASSERT_TRUE(WaitFor([&] { return Selection() == std::make_pair(DWORD{7}, DWORD{10}); },
                      "the selection made with Shift+Left"));
  HWND check = window_->Panel().Check(1);
  for (int click = 0; click < 2; ++click) testing_support::Click(check, 2, 2);  // its state as it was
  ASSERT_TRUE(WaitFor([&] { return ::GetFocus() == check; }, "the focus on the check box"));
  Close();
  std::string bytes;
  ASSERT_TRUE(file_testing::ReadBytes(keptPath_, bytes));
  const core::KeptFile kept = core::ParseKeptFile(bytes);
  EXPECT_EQ(kept.place.anchor, 10u);
  EXPECT_EQ(kept.place.caret, 7u);

  Start();
  EXPECT_EQ(Selection(), std::make_pair(DWORD{7}, DWORD{10}));
  ASSERT_EQ(::GetFocus(), Edit());
  EXPECT_EQ(CaretPoint(), PointOf(7)) << "the caret at the left end";
}

TEST_F(KeptTextTest, AChangeIsWrittenOnceTheUserPausesAndAtTheEndOfTheSession) {
  if (!RunsInOwnFolder()) return;
  Start();
  Type(L"draft");
  EXPECT_EQ(KeptOnDisk(), L"<none>") << "written after the pause, not at each key";
  ASSERT_TRUE(WaitForKept(L"draft"));
  // Five typed characters make one finished write, so each key starts the pause anew instead of
  // queueing a write of its own.
  EXPECT_EQ(window_->KeptWriter().Finished(), 1u);

  // The session ends while the pause is still running: the text is written before answering.
  Type(L" two");
  EXPECT_EQ(::SendMessageW(window_->Hwnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  // Read without waiting: the message was sent, so the write must be done before the window
  // answers.
  EXPECT_EQ(KeptOnDisk(), L"draft two");
  Type(L" three");
  ::SendMessageW(window_->Hwnd(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  // Text typed between the question and the end of the session is written too, so the answer to
  // WM_QUERYENDSESSION must not be the last write.
  EXPECT_EQ(KeptOnDisk(), L"draft two three");
  EXPECT_TRUE(::IsWindow(window_->Hwnd()));

  // Clear empties the text, and the kept file follows at the next write.
  ::SendMessageW(window_->Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditClear, 0);
  ASSERT_TRUE(WaitForKept(L"")) << testing::PrintToString(KeptOnDisk()) << " text " << testing::PrintToString(Text()) << " writes " << window_->KeptWriter().Finished() << " err " << window_->KeptWriter().LastError();
  Close();
  Start();
  EXPECT_EQ(Text(), L"");
}

TEST_F(KeptTextTest, EveryWayOfClosingKeepsTheTextTypedJustBefore) {
  if (!RunsInOwnFolder()) return;
  struct Row {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // Three routes to the same end: a system command, a menu command and a key message, which must
  // become a close on its way through the message handling.
  const Row rows[] = {
      {"CloseBox", WM_SYSCOMMAND, SC_CLOSE, 0},
      {"ExitMenu", WM_COMMAND, app::kFileItemBase + app::kFileExit, 0},
      {"AltF4", WM_SYSKEYDOWN, VK_F4, LPARAM{1} << 29 | 1},  // bit 29: Alt is down
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ::DeleteFileW(keptPath_.c_str());
    Start();
    // The row's name is part of the text, so a file left by another row cannot pass for this
    // one's.
    const std::wstring typed = std::wstring(L"closed by ") + std::wstring(row.name, row.name + std::strlen(row.name));
    Type(typed);
    HWND hwnd = window_->Hwnd();
    ::PostMessageW(hwnd, row.message, row.wParam, row.lParam);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hwnd); }, "the main window to close"));
    // No wait here: by the time the window is gone, its text must already be on disk.
    EXPECT_EQ(KeptOnDisk(), typed) << "kept by the closing";
  }
}

TEST_F(KeptTextTest, ACommandLineFileWinsAndTheKeptFileStaysAsItWas) {
  if (!RunsInOwnFolder()) return;
  const std::string kept = core::KeptFileBytes(u"kept", {0, 4, 0});
  ASSERT_TRUE(file_testing::WriteBytes(keptPath_, kept));
  const std::wstring memo = folder_ + L"\\memo.txt";
  ASSERT_TRUE(file_testing::WriteBytes(memo, "from the file"));
  // Quoted, so that a blank in the folder's path does not split the argument.
  Start(L"\"" + memo + L"\"");
  EXPECT_EQ(Text(), L"from the file");
  EXPECT_NE(Status(), kRestored);
  std::string onDisk;
  ASSERT_TRUE(file_testing::ReadBytes(keptPath_, onDisk));
  // Compared byte for byte: opening another file at the start neither rewrites the kept one nor
  // moves it aside.
  EXPECT_EQ(onDisk, kept);
  // The opened text is the one kept from now on.
  Close();
  EXPECT_EQ(KeptOnDisk(), L"from the file");
}

TEST_F(KeptTextTest, ClipboardTextIsNotKeptUntilTheUserEditsIt) {
  if (!RunsInOwnFolder()) return;
  Start();
  Type(L"mine");
  ASSERT_TRUE(WaitForKept(L"mine"));
  window_->SetClipboardMonitoring(true, false);
  ASSERT_TRUE(desktop_testing::PutClipboardText(L"secret password"));
  ASSERT_TRUE(WaitFor([&] { return Text() == L"secret password"; }, "the clipboard's text in the text area"));
  // Neither the pause nor the end writes it.
  ::SendMessageW(window_->Hwnd(), WM_TIMER, app::MainWindow::kKeepTimerId, 0);
  ::SendMessageW(window_->Hwnd(), WM_QUERYENDSESSION, 0, 0);
  // The timer message above was sent by hand, so the pause need not be waited out. Closing is the
  // third occasion for a write, after the timer and the end-session question, and the file must
  // still hold "mine".
  Close();
  EXPECT_EQ(KeptOnDisk(), L"mine");

  Start();
  ASSERT_EQ(Text(), L"mine");
  // Monitoring is not switched on again for this second window, so the wait below also relies on
  // the setting having outlived the restart.
  ASSERT_TRUE(desktop_testing::PutClipboardText(L"copied"));
  ASSERT_TRUE(WaitFor([&] { return Text() == L"copied"; }, "the clipboard's text in the text area"));
  ::SendMessageW(Edit(), EM_SETSEL, 6, 6);
  Type(L" and edited");
  // One edit makes the whole text the user's: the copied part is kept along with what was typed
  // after it.
  ASSERT_TRUE(WaitForKept(L"copied and edited"));
  window_->SetClipboardMonitoring(false, false);
}

TEST_F(KeptTextTest, TheSwitchOffDeletesTheFileAndWritesNothingOnAgainWritesAtTheNextChange) {
  if (!RunsInOwnFolder()) return;
  Start();
  // Menu positions count from 0, so this is the third menu; the switch is expected as its last
  // item.
  HMENU options = ::GetSubMenu(::GetMenu(window_->Hwnd()), 2);
  const int last = ::GetMenuItemCount(options) - 1;
  wchar_t caption[64] = {};
  ::GetMenuStringW(options, static_cast<UINT>(last), caption, 64, MF_BYPOSITION);
  EXPECT_EQ(std::wstring(caption),
            L"\u30c6\u30ad\u30b9\u30c8\u3092\u4fdd\u5b58\u3057\u3066\u6b21\u56de\u306b\u5fa9\u5143(&K)");
  EXPECT_EQ(::GetMenuItemID(options, last), static_cast<UINT>(app::kOptionItemBase + app::kOptionKeepText));
  EXPECT_TRUE(::GetMenuState(options, static_cast<UINT>(last), MF_BYPOSITION) & MF_CHECKED);

  Type(L"abc");
  ASSERT_TRUE(WaitForKept(L"abc"));
  // Both planted files can hold text of the user, so switching off must remove them along with
  // text.kept itself.
  ASSERT_TRUE(file_testing::WriteBytes(keptPath_ + L".bad", "an older text, set aside"));
  ASSERT_TRUE(file_testing::WriteBytes(keptPath_ + L".0badf00d.tmp", "a write that never finished"));
  Menu(app::kOptionKeepText);
  EXPECT_FALSE(window_->KeepText());
  EXPECT_FALSE(Exists(keptPath_)) << "deleted at once";
  EXPECT_FALSE(Exists(keptPath_ + L".bad"));
  EXPECT_FALSE(Exists(keptPath_ + L".0badf00d.tmp"));
  Type(L"def");
  ::SendMessageW(window_->Hwnd(), WM_TIMER, app::MainWindow::kKeepTimerId, 0);
  ::SendMessageW(window_->Hwnd(), WM_QUERYENDSESSION, 0, 0);
  Close();
  // With the switch off, none of the three occasions sent above (timer, end of session, close) may
  // bring the file back.
  EXPECT_FALSE(Exists(keptPath_));
  std::string ini;
  ASSERT_TRUE(file_testing::ReadBytes(folder_ + L"\\setting.ini", ini));
  EXPECT_NE(ini.find("KeepText=0\r\n"), std::string::npos) << ini;

  Start();
  EXPECT_FALSE(window_->KeepText());
  EXPECT_EQ(Text(), L"");
  Menu(app::kOptionKeepText);
  EXPECT_TRUE(window_->KeepText());
  // Switching on does not write by itself; the file appears after "ghi" is typed.
  EXPECT_FALSE(Exists(keptPath_)) << "nothing written until the next change";
  Type(L"ghi");
  ASSERT_TRUE(WaitForKept(L"ghi"));
}

// A write that fails is told in the status line with the system's reason; each pause tries
// again, with or without a key, and the first write that succeeds takes the notice away.
TEST_F(KeptTextTest, AFailedWriteIsToldAndTriedAgainAtTheNextPause) {
  if (!RunsInOwnFolder()) return;
  Start();
  Type(L"first");
  ASSERT_TRUE(WaitForKept(L"first"));
  const std::wstring before = Status();
  fileio::FailKeptWritesForTests(ERROR_DISK_FULL);
  Type(L" second");
  ASSERT_TRUE(WaitFor([&] { return Status() == NotWrittenBecause(ERROR_DISK_FULL); },
                      "the status to tell of the failed write"));
  EXPECT_EQ(KeptOnDisk(), L"first");
  const std::uint64_t tries = window_->KeptWriter().Finished();
  ASSERT_TRUE(WaitFor([&] { return window_->KeptWriter().Finished() > tries; }, "a try at the next pause"));
  ASSERT_TRUE(testing_support::WaitForPostedMessages());
  EXPECT_EQ(Status(), NotWrittenBecause(ERROR_DISK_FULL));

  fileio::FailKeptWritesForTests(ERROR_SUCCESS);
  ASSERT_TRUE(WaitForKept(L"first second")) << "written at a pause with no key pressed";
  ASSERT_TRUE(WaitFor([&] { return Status() == before; }, "the status as it was before the failure"));
  Type(L"!");
  ASSERT_TRUE(WaitForKept(L"first second!"));
  ASSERT_TRUE(testing_support::WaitForPostedMessages());
  EXPECT_EQ(Status(), before);
}

TEST_F(KeptTextTest, AFolderMadeReadOnlyDuringTheSessionIsToldUntilItCanBeWrittenAgain) {
  if (!RunsInOwnFolder()) return;
  if (!testing_support::CanMakeFoldersReadOnly()) GTEST_SKIP() << "no chattr through Wine here";
  Start();
  Type(L"before");
  ASSERT_TRUE(WaitForKept(L"before"));
  {
    testing_support::ReadOnlyFolder readOnly(folder_);
    ASSERT_TRUE(readOnly.Holds());
    Type(L" during");
    ASSERT_TRUE(WaitFor([&] { return Status().rfind(kNotWritten, 0) == 0; }, "the status to tell of the failed write"))
        << testing::PrintToString(Status());
    EXPECT_EQ(KeptOnDisk(), L"before");
  }
  ASSERT_TRUE(WaitForKept(L"before during")) << "written at a pause once the folder can be written";
  ASSERT_TRUE(WaitFor([&] { return Status().rfind(kNotWritten, 0) != 0; }, "the notice to go"));
}

// A text.kept that is not a regular file of the folder's own is never read, moved, replaced or
// deleted: a link to another program's file, a folder, a pipe. The status says why nothing is
// kept, at the start and at every pause.
TEST_F(KeptTextTest, ALinkFolderOrPipeNamedTextKeptIsLeftAsItIs) {
  if (!RunsInOwnFolder()) return;
  enum class Kind { LinkOutside, Folder, Pipe };
  struct Row {
    const char* name;
    Kind kind;
  };
  const Row rows[] = {{"LinkToAFileOutside", Kind::LinkOutside}, {"Folder", Kind::Folder}, {"Pipe", Kind::Pipe}};
  const std::wstring outsideFolder = testing_support::MakeTempFolder();
  const std::wstring outside = outsideFolder + L"\\another programs file.txt";
  const std::string others = core::KeptFileBytes(u"not ours", {0, 0, 0});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.kind == Kind::Folder) {
      ASSERT_TRUE(::CreateDirectoryW(keptPath_.c_str(), nullptr));
    } else {
      if (testing_support::UnixPathOf(keptPath_).empty()) GTEST_SKIP() << "not under Wine";
      ASSERT_TRUE(file_testing::WriteBytes(outside, others));
      const std::string to = "\"" + testing_support::UnixPathOf(keptPath_) + "\"";
      const std::string command = row.kind == Kind::Pipe
                                      ? "/usr/bin/mkfifo " + to
                                      : "/bin/ln -s \"" + testing_support::UnixPathOf(outside) + "\" " + to;
      ASSERT_TRUE(testing_support::RunUnixProgram(command));
      ASSERT_TRUE(WaitFor([&] { return Listed(keptPath_); }, "the link or pipe to be made"));
    }
    Start();
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(Status(), kNotAFile);
    Type(L"typed");
    ASSERT_TRUE(WaitFor([&] { return window_->KeptWriter().Finished() >= 1; }, "the write after the pause"));
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    EXPECT_EQ(Status(), kNotAFile);
    Menu(app::kOptionKeepText);  // off: deletes the kept file, but only a file
    Menu(app::kOptionKeepText);
    Close();
    EXPECT_TRUE(Listed(keptPath_));
    EXPECT_FALSE(Exists(keptPath_ + L".bad"));
    EXPECT_FALSE(Listed(keptPath_ + L".*.tmp"));
    switch (row.kind) {
      case Kind::LinkOutside: {
        std::string bytes;
        ASSERT_TRUE(file_testing::ReadBytes(outside, bytes)) << "still where it was";
        EXPECT_EQ(bytes, others) << "unchanged, byte for byte";
        ASSERT_TRUE(file_testing::ReadBytes(keptPath_, bytes));
        EXPECT_EQ(bytes, others) << "the link still leads to it";
        ASSERT_TRUE(RemoveByUnix(keptPath_));
        EXPECT_TRUE(Exists(outside));
        break;
      }
      case Kind::Folder:
        EXPECT_NE(::GetFileAttributesW(keptPath_.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
        EXPECT_TRUE(::RemoveDirectoryW(keptPath_.c_str()));
        break;
      case Kind::Pipe:
        EXPECT_EQ(FileTypeOf(keptPath_), static_cast<DWORD>(FILE_TYPE_PIPE));
        ASSERT_TRUE(RemoveByUnix(keptPath_));
        break;
    }
  }
  file_testing::RemoveFolder(outsideFolder);
}

// The replace never takes the old file away before the new one is in its place: stopped
// between writing the temporary and the move, as a kill there would stop it, the old file is
// whole; the next start restores it and takes the temporary away.
TEST_F(KeptTextTest, AWriteStoppedBeforeItsMoveLeavesTheOldFileWhole) {
  if (!RunsInOwnFolder()) return;
  Start();
  Type(L"old");
  ASSERT_TRUE(WaitForKept(L"old"));
  std::atomic<bool> stopped{false};
  std::wstring temporary;  // written before `stopped` is set
  std::wstring seenThen;
  fileio::SetBeforeMoveHook([&](const std::wstring& path) {
    temporary = path;
    seenThen = KeptOnDisk();
    // The process ends there: nothing after it is written.
    fileio::FailKeptWritesForTests(ERROR_WRITE_FAULT);
    stopped = true;
    return false;
  });
  Type(L" new");
  ASSERT_TRUE(WaitFor([&] { return stopped.load(); }, "the write to reach its move"));
  fileio::SetBeforeMoveHook(nullptr);
  EXPECT_EQ(seenThen, L"old");
  EXPECT_EQ(KeptOnDisk(), L"old");
  EXPECT_TRUE(Exists(temporary)) << "left as a kill would leave it";
  std::string bytes;
  ASSERT_TRUE(file_testing::ReadBytes(temporary, bytes));
  const core::KeptFile written = core::ParseKeptFile(bytes);
  EXPECT_EQ(std::u16string(written.text), u"old new");
  Close();
  fileio::FailKeptWritesForTests(ERROR_SUCCESS);
  Start();
  EXPECT_EQ(Text(), L"old");
  EXPECT_FALSE(Exists(temporary));
}

// The temporaries of writes that were killed hold the user's text: every start removes them,
// also one that restores nothing.
TEST_F(KeptTextTest, LeftoverTemporariesGoAtEveryStart) {
  if (!RunsInOwnFolder()) return;
  const std::wstring leftover = keptPath_ + L".0badf00d.tmp";
  const std::wstring memo = folder_ + L"\\memo.txt";
  ASSERT_TRUE(file_testing::WriteBytes(memo, "from the file"));
  // A file named on the command line.
  ASSERT_TRUE(file_testing::WriteBytes(leftover, "a write that never finished"));
  Start(L"\"" + memo + L"\"");
  EXPECT_FALSE(Exists(leftover));
  Menu(app::kOptionKeepText);
  ASSERT_FALSE(window_->KeepText());
  Close();
  // Keeping switched off.
  ASSERT_TRUE(file_testing::WriteBytes(leftover, "a write that never finished"));
  Start();
  ASSERT_FALSE(window_->KeepText());
  EXPECT_FALSE(Exists(leftover));
  Close();
}

// What a user saw when the text area took in the restored text, the long step of a restore.
struct RestoreSeen {
  app::MainWindow* window = nullptr;
  std::wstring text;
  bool loading = false;
  std::wstring status;
  bool statusPainted = false;
  std::wstring counts;
  bool boxesPainted = false;
  HCURSOR cursor = nullptr;
};
RestoreSeen* g_restore = nullptr;

std::wstring CountsOf(app::MainWindow& window) {
  return WindowText(window.Panel().Box(app::kSlotCharacters)) + L"," + WindowText(window.Panel().Box(app::kSlotBytes)) +
         L"," + WindowText(window.Panel().Box(app::kSlotLines));
}

LRESULT CALLBACK WatchRestore(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && g_restore != nullptr && call->message == WM_SETTEXT && call->lParam != 0 &&
      call->hwnd == g_restore->window->txtW().hText() && !g_restore->loading &&
      g_restore->text == reinterpret_cast<const wchar_t*>(call->lParam)) {
    RestoreSeen& seen = *g_restore;
    seen.loading = true;
    HWND status = seen.window->Panel().Status();
    seen.status = WindowText(status);
    seen.statusPainted = ::GetUpdateRect(status, nullptr, FALSE) == FALSE;
    seen.counts = CountsOf(*seen.window);
    seen.boxesPainted = true;
    for (int slot : {app::kSlotCharacters, app::kSlotBytes, app::kSlotLines}) {
      if (::GetUpdateRect(seen.window->Panel().Box(slot), nullptr, FALSE)) seen.boxesPainted = false;
    }
    seen.cursor = ::GetCursor();
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A restore takes an open's road: the busy cursor, "opening" and the text's counts are on the
// screen before the text area takes the text in, and the recount after it changes none.
TEST_F(KeptTextTest, ARestoredTextShowsItsCountsBeforeItGoesIn) {
  if (!RunsInOwnFolder()) return;
  const std::u16string kept = u"\u65E5\u672C\u8A9E\r\nabc";
  ASSERT_TRUE(file_testing::WriteBytes(keptPath_, core::KeptFileBytes(kept, {0, 0, 0})));
  RestoreSeen seen;
  seen.text.assign(kept.begin(), kept.end());
  g_restore = &seen;
  window_ = std::make_unique<app::MainWindow>();
  seen.window = window_.get();
  HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, WatchRestore, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  app::MainWindow::StartOptions options;
  options.quitOnClose = false;
  options.show = true;  // as the program starts: shown before the text goes in
  const bool created = window_->Create(options);
  ::UnhookWindowsHookEx(hook);
  g_restore = nullptr;
  ASSERT_TRUE(created);

  ASSERT_TRUE(seen.loading);
  EXPECT_EQ(seen.status, L"\u30D5\u30A1\u30A4\u30EB\u30AA\u30FC\u30D7\u30F3\u4E2D ...");  // ファイルオープン中 ...
  EXPECT_TRUE(seen.statusPainted);
  EXPECT_EQ(seen.counts, L"6,9,2");
  EXPECT_TRUE(seen.boxesPainted);
  EXPECT_EQ(seen.cursor, ::LoadCursorW(nullptr, IDC_WAIT));
  EXPECT_EQ(Text(), seen.text);
  EXPECT_EQ(CountsOf(*window_), seen.counts);
  EXPECT_EQ(Status(), kRestored);
}

// Writes the file named `path` holding `bytes`, then makes it `size` bytes long (sparse).
bool WriteFileOfSize(const std::wstring& path, const std::string& bytes, LONGLONG size) {
  if (!file_testing::WriteBytes(path, bytes)) return false;
  // A size of 0, or one no larger than the bytes, leaves the file as written. The rows below use 0
  // to mean "as long as its bytes".
  if (size <= static_cast<LONGLONG>(bytes.size())) return true;
  win::FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  LARGE_INTEGER at{};
  at.QuadPart = size;
  // Moving the pointer past the end and setting the end there lengthens the file without writing
  // the bytes between.
  return file.IsValid() && ::SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.Get());
}

TEST_F(KeptTextTest, BadFilesAreMovedAsideAndTheStartGoesOnWithNoText) {
  if (!RunsInOwnFolder()) return;
  const std::string whole = core::KeptFileBytes(u"\u4e0b\u66f8\u304d abc", {0, 2, 0});
  const std::size_t header = core::KeptHeaderBytes();
  std::string crcWrong = whole;
  // Flips one bit of the first byte after the header, so the length still fits and the checksum
  // alone gives the damage away.
  crcWrong[header] ^= 0x20;
  std::string lengthPastTheEnd = core::KeptFileBytes(u"\u4e0b\u66f8\u304d abc and more", {});
  // The header was made for the longer text, while the file is cut to the size of the shorter one,
  // so it promises more than the file holds.
  lengthPastTheEnd.resize(whole.size());
  struct Row {
    const char* name;
    std::string bytes;
    LONGLONG size;
  };
  const Row rows[] = {
      {"Empty", "", 0},
      {"TruncatedInTheHeader", whole.substr(0, header - 9), 0},
      {"TruncatedInTheText", whole.substr(0, whole.size() - 2), 0},
      {"CrcWrong", crcWrong, 0},
      {"LengthPastTheEnd", lengthPastTheEnd, 0},
      {"AnotherProgramsFile", "[Countora]\r\nX=0\r\n", 0},
      {"ThreeHundredMegabytes", core::KeptFileHeader(u"", {}), LONGLONG{300} << 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ::DeleteFileW((keptPath_ + L".bad").c_str());
    ASSERT_TRUE(WriteFileOfSize(keptPath_, row.bytes, row.size));
    Start();
    EXPECT_EQ(Text(), L"");
    // rfind with position 0 tries the start of the string and nowhere else, so 0 means that the
    // status begins with the notice.
    EXPECT_EQ(Status().rfind(kRefusedStart, 0), 0u) << "status: " << testing::PrintToString(Status());
    EXPECT_FALSE(Exists(keptPath_));
    std::string aside;
    ASSERT_TRUE(file_testing::ReadBytes(keptPath_ + L".bad", aside)) << "not moved aside";
    // The file must be moved as it was, neither cut nor rewritten: the large row keeps its full
    // size, the others the length of their bytes.
    EXPECT_EQ(aside.size(), row.size != 0 ? static_cast<std::size_t>(row.size) : row.bytes.size());
    EXPECT_EQ(aside.substr(0, row.bytes.size()), row.bytes);
    // The window works on: typing is counted and kept.
    Type(L"ok");
    ASSERT_TRUE(WaitFor([&] { return Box(app::kSlotCharacters) == L"2"; }, "the count of 'ok'"));
    Close();
    // The new text takes the name the bad file had, so one bad file does not stop later text from
    // being kept.
    EXPECT_EQ(KeptOnDisk(), L"ok");
    ::DeleteFileW(keptPath_.c_str());
  }
  ::DeleteFileW((keptPath_ + L".bad").c_str());
}

TEST_F(KeptTextTest, AReadOnlyProgramFolderKeepsTheTextInAppData) {
  if (!RunsInOwnFolder()) return;
  if (!testing_support::CanMakeFoldersReadOnly()) GTEST_SKIP() << "no chattr through Wine here";
  const std::wstring appData = testing_support::MakeTempFolder();
  // Set before Start(), so that the window finds the temp folder when it looks for a place to
  // write. It changes the environment of this process and not the user's.
  ASSERT_TRUE(::SetEnvironmentVariableW(L"APPDATA", appData.c_str()));
  {
    testing_support::ReadOnlyFolder programFolder(folder_);
    ASSERT_TRUE(programFolder.Holds());
    Start();
    ASSERT_EQ(window_->KeptTextPath(), appData + L"\\Countora\\text.kept");
    Type(L"installed");
    ASSERT_TRUE(WaitFor([&] { return Exists(window_->KeptTextPath()); }, "the kept file under %APPDATA%"));
    Close();
    Start();
    EXPECT_EQ(Text(), L"installed");
    EXPECT_EQ(Status(), kRestored);
    Close();
  }
  // The kept text went to one place only: nothing was left in the program folder by either window.
  EXPECT_FALSE(Exists(keptPath_));
  file_testing::RemoveFolder(appData + L"\\Countora");
  file_testing::RemoveFolder(appData);
}

}  // namespace
}  // namespace countora_test
