// The details window on the real main window: opened from the Edit menu and with Ctrl+D, it
// follows typing and every kind of selection change, its list selects characters in the text,
// it names the opened file, reads it again in another encoding and keeps its place.
#include "details_window_fixture.h"

namespace countora_test {
namespace {

const std::wstring kTitle = L"Countora \u8A73\u7D30";                      // "Countora 詳細"
const std::wstring kMenuItem = L"\u8A73\u7D30(&D)...\tCtrl+D";             // "詳細(&D)..."
const std::wstring kWaveDash = L"\u301C";
const std::wstring kMinus = L"\u2212";
// "Shift_JIS で保存すると 3 文字が失われます", "すべて Shift_JIS で表せます".
const std::wstring kThreeLost = L"Shift_JIS \u3067\u4FDD\u5B58\u3059\u308B\u3068 3 \u6587\u5B57\u304C\u5931\u308F\u308C\u307E\u3059";
const std::wstring kNothingLost = L"\u3059\u3079\u3066 Shift_JIS \u3067\u8868\u305B\u307E\u3059";

TEST_F(DetailsWindowTest, OpensFromTheMenuAndWithCtrlD) {
  HMENU edit = window_.EditMenu();
  // After Clear: a separator, then the item (the 設問 window's item follows it).
  const int item = 4;
  ASSERT_GT(::GetMenuItemCount(edit), item);
  wchar_t caption[64] = {};
  ::GetMenuStringW(edit, static_cast<UINT>(item), caption, 64, MF_BYPOSITION);
  EXPECT_EQ(caption, kMenuItem);
  EXPECT_EQ(::GetMenuItemID(edit, item), static_cast<UINT>(app::kEditItemBase + app::kEditDetails));
  EXPECT_TRUE((::GetMenuState(edit, static_cast<UINT>(item - 1), MF_BYPOSITION) & MF_SEPARATOR) != 0);
  EXPECT_EQ(::GetMenuItemID(edit, item - 2), static_cast<UINT>(app::kEditItemBase + app::kEditClear));

  OpenFromMenu();
  HWND details = Details()->Hwnd();
  EXPECT_EQ(WindowText(details), kTitle);
  // Owned by the main window, so no taskbar button of its own; resizable.
  EXPECT_EQ(::GetWindow(details, GW_OWNER), window_.Hwnd());
  EXPECT_EQ(::GetWindowLongW(details, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
  EXPECT_NE(::GetWindowLongW(details, GWL_STYLE) & WS_THICKFRAME, 0);

  // Its close box hides it; Ctrl+D, through the program's accelerators, brings it back.
  ::PostMessageW(details, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitFor([this] { return !DetailsShown(); }, "the details window to close"));
  {
    HeldKey control(VK_CONTROL);
    MSG key{Edit(), WM_KEYDOWN, 'D', 0x00200001, 0, {}};
    EXPECT_TRUE(::TranslateAcceleratorW(window_.Hwnd(), window_.Accelerators(), &key));
  }
  ASSERT_TRUE(WaitFor([this] { return DetailsShown(); }, "Ctrl+D to open the details window again"));
  EXPECT_EQ(Details()->Hwnd(), details);  // the same window, where it was

  // As in a dialog, through the message loop's hook: Tab moves on, Esc closes.
  ::SetFocus(Details()->Box(DetailRow::Characters, false));
  MSG tab{Details()->Box(DetailRow::Characters, false), WM_KEYDOWN, VK_TAB, 0x000F0001, 0, {}};
  EXPECT_TRUE(window_.IsDetailsMessage(&tab));
  EXPECT_EQ(::GetFocus(), Details()->Box(DetailRow::Characters, true));
  MSG escape{::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001, 0, {}};
  EXPECT_TRUE(window_.IsDetailsMessage(&escape));
  EXPECT_TRUE(WaitFor([this] { return !DetailsShown(); }, "Esc to close the details window"));
  MSG elsewhere{Edit(), WM_KEYDOWN, VK_TAB, 0x000F0001, 0, {}};
  EXPECT_FALSE(window_.IsDetailsMessage(&elsewhere));
}

TEST_F(DetailsWindowTest, FollowsTypingAndEverySelectionChange) {
  OpenFromMenu();
  Type(L"ab" + kWaveDash + L"\r" + L"\u3042");  // Enter makes the line break
  // Whole text: a b U+301C CR LF U+3042 with the initial options (line breaks not counted).
  EXPECT_TRUE(Shows(DetailRow::Characters, false, L"4"));
  EXPECT_TRUE(Shows(DetailRow::Lines, false, L"2"));
  EXPECT_TRUE(Shows(DetailRow::Utf8Bytes, false, L"10"));
  EXPECT_TRUE(Shows(DetailRow::Utf16Bytes, false, L"12"));
  EXPECT_TRUE(Shows(DetailRow::FullWidth, false, L"2"));
  EXPECT_TRUE(Shows(DetailRow::HalfWidth, false, L"2"));
  // a and b a half each, U+301C and U+3042 one each.
  EXPECT_TRUE(Shows(DetailRow::FullWidthEquivalent, false, L"3"));
  EXPECT_TRUE(Shows(DetailRow::HalfWidthEquivalent, false, L"6"));
  EXPECT_TRUE(Shows(DetailRow::Manuscript, false, L"1\u679A (2\u884C)"));  // 1枚 (2行)
  EXPECT_EQ(Figure(DetailRow::Characters, true), L"");  // nothing selected: blank, not 0

  // Keyboard: Shift+Left twice from the end selects the line break's second half and U+3042.
  {
    HeldKey shift(VK_SHIFT);
    testing_support::PressKey(Edit(), VK_LEFT);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
  }
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"1"));
  EXPECT_TRUE(Shows(DetailRow::Utf8Bytes, true, L"3"));
  EXPECT_TRUE(Shows(DetailRow::FullWidthEquivalent, true, L"1"));
  EXPECT_TRUE(Shows(DetailRow::HalfWidthEquivalent, true, L"2"));

  // Mouse: a click at the text's start leaves nothing selected.
  testing_support::Click(Edit(), 1, 1);
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L""));

  // A click on the first line number selects that line with its line break.
  testing_support::Click(window_.txtW().Hwnd(), 10, textctl::UsrTextW::RulerHeight + 4);
  EXPECT_TRUE(Shows(DetailRow::Utf16Bytes, true, L"10"));
  EXPECT_TRUE(Shows(DetailRow::Lines, true, L"2"));

  // Select all from the Edit menu: the selection is the whole text.
  ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditSelectAll, 0);
  EXPECT_TRUE(Shows(DetailRow::Utf8Bytes, true, L"10"));
  EXPECT_TRUE(Shows(DetailRow::Manuscript, true, L"1\u679A (2\u884C)"));

  // A check box changes the figures of both columns, as in the main window.
  window_.SetCheckValue(0, BST_CHECKED);
  EXPECT_TRUE(Shows(DetailRow::Characters, false, L"5"));
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"5"));
  EXPECT_TRUE(Shows(DetailRow::FullWidthEquivalent, false, L"3.5"));
  EXPECT_TRUE(Shows(DetailRow::FullWidthEquivalent, true, L"3.5"));
  EXPECT_EQ(Figure(DetailRow::Characters), Box(app::kSlotCharacters));
  EXPECT_EQ(Figure(DetailRow::Bytes), Box(app::kSlotBytes));

  // Clear empties everything.
  ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditClear, 0);
  EXPECT_TRUE(Shows(DetailRow::Characters, false, L""));
  EXPECT_EQ(WindowText(Details()->Summary()), L"");
}

// Each check box takes its kind out of the selection's figures as it does out of the whole
// text's and the main window's: a selection of a tab, a space, a full-width space and a line
// break among letters, under each state of the boxes.
TEST_F(DetailsWindowTest, SelectionColumnAppliesTheCheckBoxes) {
  OpenFromMenu();
  // a TAB b SP c U+3000 d CR LF e: ten units; the selection leaves out the first letter.
  SetTextAndCount(L"a\tb c\u3000d\r\ne");
  Select(1, 10);
  struct Case {
    int lineBreaks, halfWidthSpaces, fullWidthSpaces, tabs;
    const wchar_t* characters;  // of the selection
    const wchar_t* bytes;
  };
  const Case cases[] = {
      {BST_UNCHECKED, BST_CHECKED, BST_CHECKED, BST_CHECKED, L"7", L"8"},  // the defaults
      {BST_CHECKED, BST_CHECKED, BST_CHECKED, BST_CHECKED, L"8", L"10"},   // every kind counted
      {BST_CHECKED, BST_CHECKED, BST_CHECKED, BST_UNCHECKED, L"7", L"9"},
      {BST_CHECKED, BST_UNCHECKED, BST_CHECKED, BST_CHECKED, L"7", L"9"},
      {BST_CHECKED, BST_CHECKED, BST_UNCHECKED, BST_CHECKED, L"7", L"8"},
      {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, L"4", L"4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "boxes " << c.lineBreaks << c.halfWidthSpaces << c.fullWidthSpaces << c.tabs);
    window_.SetCheckValue(0, c.lineBreaks);
    window_.SetCheckValue(1, c.halfWidthSpaces);
    window_.SetCheckValue(2, c.fullWidthSpaces);
    window_.SetCheckValue(3, c.tabs);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    EXPECT_TRUE(Shows(DetailRow::Characters, true, c.characters));
    EXPECT_TRUE(Shows(DetailRow::Bytes, true, c.bytes));
    // The whole column is the main window's count.
    EXPECT_EQ(Figure(DetailRow::Characters), Box(app::kSlotCharacters));
    EXPECT_EQ(Figure(DetailRow::Bytes), Box(app::kSlotBytes));
    // The other rows are the selection's own, whatever the boxes say.
    EXPECT_EQ(Figure(DetailRow::Utf16Bytes, true), L"18");
  }
}

// A drag with the left button held: the selection column follows each move of the pointer,
// before the button is let go.
TEST_F(DetailsWindowTest, FollowsAMouseDragAsItGoes) {
  OpenFromMenu();
  SetTextAndCount(L"abcdef\r\nghij");
  HWND edit = Edit();
  auto at = [edit](int index) {
    const auto pos = static_cast<DWORD>(::SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0));
    return MAKELPARAM(static_cast<short>(LOWORD(pos)) + 1, static_cast<short>(HIWORD(pos)) + 2);
  };
  ::PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, at(1));
  ::PostMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, at(4));
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"3"));  // b c d
  ::PostMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, at(10));
  EXPECT_TRUE(Shows(DetailRow::Utf16Bytes, true, L"18"));  // b..f CR LF g h
  EXPECT_TRUE(Shows(DetailRow::Lines, true, L"2"));
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"7"));  // the line break not counted
  // Back over the start: nothing selected, the column blank again.
  ::PostMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, at(1));
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L""));
  ::PostMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, at(3));
  ::PostMessageW(edit, WM_LBUTTONUP, 0, at(3));
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"2"));
  EXPECT_EQ(SelectionStart(), 1u);
  EXPECT_EQ(SelectionEnd(), 3u);
}

TEST_F(DetailsWindowTest, ListSelectsTheCharacterAndNextMovesOn) {
  OpenFromMenu();
  SetTextAndCount(L"a" + kWaveDash + L"b" + kWaveDash + L"\r\n" + kMinus);
  ASSERT_TRUE(WaitFor([this] { return WindowText(Details()->Summary()) == kThreeLost; },
                      "the line that says three characters would be lost"));
  HWND list = Details()->List();
  ASSERT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(Cell(0, 0), kWaveDash);
  EXPECT_EQ(Cell(0, 1), L"U+301C");
  EXPECT_EQ(Cell(0, 2), L"2");
  EXPECT_EQ(Cell(0, 3), L"1:2");
  EXPECT_EQ(Cell(1, 1), L"U+2212");
  EXPECT_EQ(Cell(1, 3), L"2:1");

  // A double-click on the second row selects U+2212 in the text area.
  RECT row{};
  row.left = LVIR_BOUNDS;
  ASSERT_TRUE(::SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
  const LPARAM at = MAKELPARAM(row.left + 10, (row.top + row.bottom) / 2);
  ::PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(list, WM_LBUTTONUP, 0, at);
  ::PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ::PostMessageW(list, WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(WaitFor([this] { return SelectionStart() == 6 && SelectionEnd() == 7; },
                      "U+2212 selected in the text area"));
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"1"));

  // Enter on the first row, through the message loop's hook, selects the first wave dash.
  ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ::SetForegroundWindow(Details()->Hwnd());
  ::SetFocus(list);
  MSG enter{list, WM_KEYDOWN, VK_RETURN, 0x001C0001, 0, {}};
  EXPECT_TRUE(window_.IsDetailsMessage(&enter));
  ASSERT_TRUE(WaitFor([this] { return SelectionStart() == 1 && SelectionEnd() == 2; },
                      "Enter to select the first wave dash"));

  // With the first row chosen, Next goes from the caret to each wave dash and round again.
  Select(0, 0);
  for (DWORD expected : {1u, 3u, 1u}) {
    ::PostMessageW(Details()->NextButton(), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return SelectionStart() == expected && SelectionEnd() == expected + 1; },
                        "Next to select the wave dash at " + std::to_string(expected)));
  }
}

TEST_F(DetailsWindowTest, NamesTheOpenedFileAndItsLineBreaks) {
  OpenFromMenu();
  const std::wstring path = File(L"lf.txt", "\xE3\x81\x82\nb\n");  // U+3042 LF b LF, UTF-8
  window_.sReadText(path);
  const std::wstring line = WindowText(Details()->FileLine());
  EXPECT_NE(line.find(path), std::wstring::npos) << testing::PrintToString(line);
  const std::wstring info = WindowText(Details()->FileInfo());
  EXPECT_NE(info.find(L"\u5224\u5B9A: UTF-8"), std::wstring::npos);          // 判定: UTF-8
  EXPECT_NE(info.find(L"\u8AAD\u307F\u8FBC\u307F: UTF-8"), std::wstring::npos);  // 読み込み: UTF-8
  EXPECT_NE(info.find(L"\u6539\u884C: LF"), std::wstring::npos);              // 改行: LF
  EXPECT_TRUE(Shows(DetailRow::Lines, false, L"3"));
  EXPECT_EQ(WindowText(Details()->Summary()), kNothingLost);
  EXPECT_TRUE(::IsWindowEnabled(Details()->Reopen()));

  // Typing keeps the file's name; Clear forgets it.
  Type(L"x");
  EXPECT_NE(WindowText(Details()->FileLine()).find(path), std::wstring::npos);
  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditClear, 0);
  EXPECT_EQ(WindowText(Details()->FileLine()), L"");
  EXPECT_FALSE(::IsWindowEnabled(Details()->Reopen()));

  // The clipboard's text, as monitoring hands it over.
  window_.NoteTextFromClipboard();
  window_.txtW().SetText(L"clip");
  window_.sCount();
  EXPECT_EQ(WindowText(Details()->FileLine()), L"\u30AF\u30EA\u30C3\u30D7\u30DC\u30FC\u30C9");
}

// Shift_JIS of half-width katakana only is detected as EUC-JP; the drop-down reads it again
// as Shift_JIS, chosen with the keyboard as a user would.
TEST_F(DetailsWindowTest, ReopensAMisdetectedFileInTheRightEncoding) {
  OpenFromMenu();
  const std::wstring path = File(L"kana.txt", "\xB1\xB2\xB3\xB4");
  window_.sReadText(path);
  ASSERT_NE(window_.txtW().Text(), L"\uFF71\uFF72\uFF73\uFF74");
  EXPECT_NE(WindowText(Details()->FileInfo()).find(L": EUC-JP"), std::wstring::npos);

  HWND reopen = Details()->Reopen();
  ::SetForegroundWindow(Details()->Hwnd());
  ::SetFocus(reopen);
  ::SendMessageW(reopen, CB_SHOWDROPDOWN, TRUE, 0);
  testing_support::PressKey(reopen, VK_DOWN);  // Shift_JIS, the first code
  testing_support::PressKey(reopen, VK_RETURN);
  ASSERT_TRUE(WaitFor([this] { return window_.txtW().Text() == L"\uFF71\uFF72\uFF73\uFF74"; },
                      "the file read again as Shift_JIS"));
  EXPECT_TRUE(WaitFor([this] { return Box(app::kSlotCharacters) == L"4" && Box(app::kSlotBytes) == L"4"; },
                      "the recount of the file read again"));
  const std::wstring line = WindowText(Details()->FileInfo());
  EXPECT_NE(line.find(L"\u5224\u5B9A: EUC-JP"), std::wstring::npos) << testing::PrintToString(line);
  EXPECT_NE(line.find(L"\u8AAD\u307F\u8FBC\u307F: Shift_JIS"), std::wstring::npos);
  EXPECT_EQ(::SendMessageW(reopen, CB_GETCURSEL, 0, 0), 0);  // back to the prompt
}

// Placement and whether it was open survive a restart, in the settings file beside the program.
TEST_F(DetailsWindowTest, RemembersItsPlaceAcrossARestart) {
  if (!testing_support::RunsInOwnFolder()) return;
  const std::wstring ini = testing_support::SettingsPathBesideProgram();
  OpenFromMenu();
  const RECT placed{130, 90, 130 + 500, 90 + 600};
  Details()->SetBounds(placed);
  ::SetWindowTextW(Details()->LineLimitBox(), L"13.5");
  ::SendMessageW(window_.Hwnd(), WM_CLOSE, 0, 0);
  ASSERT_EQ(window_.Hwnd(), nullptr);
  std::string written;
  ASSERT_TRUE(file_testing::ReadBytes(ini, written));
  // 130 pixels are 1950 twips at 96 dots per inch.
  EXPECT_NE(written.find("DetailX=1950\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("Detail=-1\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("LineWidthLimit=27\r\n"), std::string::npos) << written;  // in halves

  app::MainWindow again;
  ASSERT_TRUE(testing_support::CreateMainWindow(again));
  again.Show(SW_SHOWNORMAL);
  ASSERT_NE(again.Details(), nullptr);
  EXPECT_TRUE(WaitFor([&] { return ::IsWindowVisible(again.Details()->Hwnd()) != FALSE; },
                      "the details window open again at start"));
  EXPECT_NE(::GetForegroundWindow(), again.Details()->Hwnd());  // the main window keeps the keyboard
  // Above the main window that owns it, its caption on the screen.
  EXPECT_EQ(::GetWindow(again.Details()->Hwnd(), GW_OWNER), again.Hwnd());
  EXPECT_TRUE(IsAbove(again.Details()->Hwnd(), again.Hwnd()));
  const RECT now = again.Details()->Bounds();
  EXPECT_EQ(now.left, placed.left);
  EXPECT_EQ(now.top, placed.top);
  EXPECT_EQ(now.right - now.left, placed.right - placed.left);
  EXPECT_EQ(now.bottom - now.top, placed.bottom - placed.top);
  EXPECT_EQ(WindowText(again.Details()->LineLimitBox()), L"13.5");

  // Closed before the program ends: the next start leaves it closed.
  ::SendMessageW(again.Details()->Hwnd(), WM_CLOSE, 0, 0);
  ::SendMessageW(again.Hwnd(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(file_testing::ReadBytes(ini, written));
  EXPECT_NE(written.find("Detail=0\r\n"), std::string::npos) << written;
}

}  // namespace
}  // namespace countora_test
