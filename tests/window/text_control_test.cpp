// The text control on its own, in a plain parent window, with a host that records what the
// control asks of it.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>

#include <fstream>
#include <string>
#include <vector>

#include "text_control_fixture.h"
#include "win/gdi.h"
#include "win/handle.h"

namespace {

using testing_support::WaitForPostedMessages;

using TextControlTest = testing_support::TextControlFixture;

// Drives a real text control through its properties and through window messages, then checks the
// edit window, the stored values and what the host recorded. The fixture builds a fresh multi-line
// control in mode 2 before each test. Sent messages have been handled when SendMessage returns,
// but the characters from TypeText are posted and need WaitForPostedMessages before a check. Some
// property changes replace the edit window, so a handle taken earlier may be dead afterwards.
TEST_F(TextControlTest, MultiLineIsRefusedAtRunTimeWith382) {
  try {
    control_.SetMultiLine(false);
    // Reached when nothing was thrown; without it a silent success would pass.
    FAIL() << "no error";
  } catch (const textctl::PropertyError& e) {
    EXPECT_EQ(e.Number(), 382);
  }
  // The property and the window style are checked apart, so a refusal that had already changed one
  // of them would show.
  EXPECT_TRUE(control_.MultiLine());
  EXPECT_TRUE(::GetWindowLongW(control_.hText(), GWL_STYLE) & ES_MULTILINE);
}

TEST_F(TextControlTest, SelTextIsRefusedInDesignModeWith387) {
  control_.SetText(L"abc");
  host_.designMode = true;
  try {
    control_.SetSelText(L"x");
    FAIL() << "no error";
  } catch (const textctl::PropertyError& e) {
    EXPECT_EQ(e.Number(), 387);
  }
  // The refusal must come before the text is touched.
  EXPECT_EQ(control_.Text(), L"abc");
  // In design mode MultiLine may change, and rebuilds the edit window.
  control_.SetMultiLine(false);
  EXPECT_FALSE(::GetWindowLongW(control_.hText(), GWL_STYLE) & ES_MULTILINE);
}

// Word wrap depends on styles fixed when an edit window is created, so changing it makes a new
// window. The text is carried over, while the selection starts again at 0.
TEST_F(TextControlTest, RebuildKeepsTextAndDropsSelection) {
  control_.SetText(L"first line\r\nsecond line");
  control_.SetSelStart(5);
  control_.SetSelLength(3);
  // Positions count from 0: 5 is the space after "first", 6 is "l" and 7 is "i".
  ASSERT_EQ(control_.SelText(), L" li");
  const HWND before = control_.hText();
  control_.SetWordWrap(true);
  EXPECT_NE(control_.hText(), before);
  // The old window must be destroyed as well as replaced, or it would stay behind as a second
  // child.
  EXPECT_FALSE(::IsWindow(before));
  EXPECT_EQ(control_.Text(), L"first line\r\nsecond line");
  EXPECT_EQ(control_.SelLength(), 0);
  EXPECT_EQ(control_.SelStart(), 0);
  const LONG style = ::GetWindowLongW(control_.hText(), GWL_STYLE);
  // Either style would make the edit window scroll sideways instead of wrapping.
  EXPECT_FALSE(style & WS_HSCROLL);
  EXPECT_FALSE(style & ES_AUTOHSCROLL);
  // A subclass belongs to one window, so the new edit window needs its own.
  EXPECT_TRUE(control_.IsSubclassed());
}

TEST_F(TextControlTest, ModeMovesTheEditWindowWithoutRebuild) {
  control_.SetText(L"abcdef");
  control_.SetSelStart(2);
  const HWND edit = control_.hText();
  // Gives the edit window's place in the control's client coordinates, so the numbers do not
  // depend on where the parent stands on the screen.
  auto editRect = [&] {
    RECT r{};
    ::GetWindowRect(edit, &r);
    ::MapWindowPoints(nullptr, control_.Hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  // Mode 2 leaves 40 pixels at the left for the gutter and 16 at the top for the ruler. Mode 1
  // gives back the ruler's space, and mode 0 the gutter's too.
  EXPECT_EQ(editRect().left, 40);
  EXPECT_EQ(editRect().top, 16);
  control_.SetMode(1);
  EXPECT_EQ(editRect().left, 40);
  EXPECT_EQ(editRect().top, 0);
  control_.SetMode(0);
  EXPECT_EQ(editRect().left, 0);
  // The right edge is the fixture's kWidth, so the edit window fills the full width.
  EXPECT_EQ(editRect().right, 480);
  // The same handle and the kept caret show a move; a rebuild would have put the caret back at 0.
  EXPECT_EQ(control_.hText(), edit);
  EXPECT_EQ(control_.SelStart(), 2);
}

TEST_F(TextControlTest, TerminateLetsBothWindowsGo) {
  const HWND edit = control_.hText();
  ASSERT_TRUE(control_.IsSubclassed());
  control_.Terminate();
  EXPECT_FALSE(control_.IsSubclassed());
  // After teardown typing reaches the edit window but no longer the recount.
  testing_support::TypeText(edit, L"x");
  // A count of 0 proves something only after the posted character has been handled. The text check
  // then shows that it did arrive.
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(control_.Text(), L"x");
  EXPECT_EQ(host_.counts, 0);
  // The control's window no longer colours the edit window: the default answer comes back.
  win::WindowDC dc(edit);
  const auto brush = ::SendMessageW(control_.Hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.Get()),
                                    reinterpret_cast<LPARAM>(edit));
  EXPECT_NE(brush, reinterpret_cast<LRESULT>(control_.EditBackBrush()));
}

TEST_F(TextControlTest, KeyDownAloneDoesNotRecount) {
  ::SendMessageW(control_.hText(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(host_.counts, 0);
  testing_support::TypeText(control_.hText(), L"a");
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(host_.counts, 1);  // the character counts; its key-up finds the text unchanged
}

TEST_F(TextControlTest, OneBackgroundBrushForEveryRepaint) {
  control_.SetBackColor(RGB(255, 255, 0));
  win::WindowDC dc(control_.hText());
  const auto first = ::SendMessageW(control_.Hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.Get()),
                                    reinterpret_cast<LPARAM>(control_.hText()));
  EXPECT_EQ(::GetBkColor(dc.Get()), RGB(255, 255, 0));
  // The same handle 50 times over shows that a repaint does not create a brush, which would use up
  // GDI handles.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(::SendMessageW(control_.Hwnd(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.Get()),
                             reinterpret_cast<LPARAM>(control_.hText())),
              first);
  }
  LOGBRUSH lb{};
  // Also proves that the returned handle is a live brush, since GetObject fails on a dead one.
  ASSERT_EQ(::GetObjectW(reinterpret_cast<HBRUSH>(first), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));  // the brush stays white; only the cells change
}

TEST_F(TextControlTest, DroppedFolderInsertsItsPathAtTheCaret) {
  const std::wstring folder = testing_support::MakeTempFolder();
  control_.SetText(L"ab");
  // The caret stands between "a" and "b", so the path and its line break must land there.
  control_.SetSelStart(1);
  ::SendMessageW(control_.hText(), WM_DROPFILES, reinterpret_cast<WPARAM>(testing_support::MakeDrop({folder})), 0);
  EXPECT_EQ(control_.Text(), L"a" + folder + L"\r\nb");
  // A folder goes in as text; the host is asked to read files only.
  EXPECT_TRUE(host_.readFiles.empty());
  EXPECT_EQ(host_.counts, 0);  // the next input recounts, not the drop
  ::RemoveDirectoryW(folder.c_str());
}

TEST_F(TextControlTest, DroppedFilesOpenOnlyTheFirstFromEitherWindow) {
  const std::wstring folder = testing_support::MakeTempFolder();
  std::vector<std::wstring> files;
  for (int i = 0; i < 3; ++i) {
    files.push_back(folder + L"\\file" + std::to_wstring(i) + L".txt");
    const win::FileHandle made(::CreateFileW(files.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  }
  ::SendMessageW(control_.hText(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(testing_support::MakeDrop({files[0], files[1], files[2]})), 0);
  // ASSERT rather than EXPECT, because the next line indexes the vector.
  ASSERT_EQ(host_.readFiles.size(), 1u);
  EXPECT_EQ(host_.readFiles[0], files[0]);
  // The gutter is the control's own window: a drop there behaves alike.
  ::SendMessageW(control_.Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(testing_support::MakeDrop({files[2]})), 0);
  ASSERT_EQ(host_.readFiles.size(), 2u);
  EXPECT_EQ(host_.readFiles[1], files[2]);
  // A path longer than the old 1,024-unit buffer arrives whole.
  const std::wstring longPath = L"C:\\" + std::wstring(1500, L'x') + L".txt";
  ::SendMessageW(control_.hText(), WM_DROPFILES, reinterpret_cast<WPARAM>(testing_support::MakeDrop({longPath})), 0);
  ASSERT_EQ(host_.readFiles.size(), 3u);
  EXPECT_EQ(host_.readFiles[2], longPath);
  // RemoveDirectory refuses a folder that still holds files, so they go first.
  for (const auto& f : files) ::DeleteFileW(f.c_str());
  ::RemoveDirectoryW(folder.c_str());
}

// Neither 70000 nor the selection's end, 90000, fits in 16 bits: a position cut to 16 bits would
// read 4464 instead of 70000.
TEST_F(TextControlTest, SelectionPastSixtyFiveThousandReadsRight) {
  control_.SetText(std::wstring(100000, L'x'));
  control_.SetSelStart(70000);
  control_.SetSelLength(20000);
  EXPECT_EQ(control_.SelStart(), 70000);
  EXPECT_EQ(control_.SelLength(), 20000);
  EXPECT_EQ(control_.GetSelStart(control_.hText()), 70000);
  EXPECT_EQ(control_.SelText().size(), 20000u);
}

TEST_F(TextControlTest, TextAndSelectionAccess) {
  EXPECT_EQ(control_.Text(), L"");
  // An edit window without text still has one line.
  EXPECT_EQ(control_.LineCount(), 1);
  control_.SetText(L"0123456789");
  control_.SetSelStart(5);
  control_.SetSelLength(3);
  EXPECT_EQ(control_.SelText(), L"567");
  control_.AddText(L"X");
  // AddText replaces the selection "567", as typing would.
  EXPECT_EQ(control_.Text(), L"01234X89");
  control_.SelectAll();
  control_.SetSelText(L"");
  EXPECT_EQ(control_.Text(), L"");
  control_.SetMaxLength(-5);
  // A negative limit is stored as 0.
  EXPECT_EQ(control_.MaxLength(), 0);
}

TEST_F(TextControlTest, UzLeftCutsAtShiftJisBytes) {
  EXPECT_EQ(control_.UzLeft(L"abcdef", 3), L"abc");
  // Each of these characters takes two bytes in Shift-JIS, so 4 bytes hold two of them, where 4
  // ASCII letters would fit.
  EXPECT_EQ(control_.UzLeft(L"\u3042\u3044\u3046", 4), L"\u3042\u3044");
  EXPECT_EQ(control_.UzLeft(L"abc", 0), L"");
  // A limit beyond the end returns the whole text, while a negative one is an error.
  EXPECT_EQ(control_.UzLeft(L"abc", 10), L"abc");
  EXPECT_THROW((void)control_.UzLeft(L"abc", -1), textctl::PropertyError);
}

TEST_F(TextControlTest, StoredPropertiesRoundTrip) {
  control_.SetBorderStyle(1);
  control_.SetText(L"kept");
  textctl::PropertyBag bag;
  control_.WriteProperties(bag);
  EXPECT_FALSE(bag.Has(L"BorderStyle"));  // 1 is the saving default, so it is not written
  EXPECT_EQ(bag.Read<std::wstring>(L"Text", L""), L"kept");
  // The fallback of -1 differs from the expected 2, so a missing entry cannot pass as a stored
  // one.
  EXPECT_EQ(bag.Read<std::int32_t>(L"Mode", -1), 2);
  EXPECT_FALSE(bag.Has(L"SelText"));
  EXPECT_TRUE(bag.Has(L"Font"));
}

}  // namespace
