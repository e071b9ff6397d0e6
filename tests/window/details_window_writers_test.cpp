// What the details window shows writers: the page format chosen from its drop-down (and kept
// across a restart), the caret's place on the page, the counts without ruby notation and of
// characters as the eye sees them in both columns, numbers as the locale writes them.
#include "details_window_fixture.h"
#include "digit_watch.h"
#include "system_input.h"

namespace countora_test {
namespace {

const std::wstring kFormatTitle = L"\u539F\u7A3F\u7528\u7D19\u306E\u66F8\u5F0F";  // 原稿用紙の書式
const std::wstring kPaperLabel = L"\u539F\u7A3F\u7528\u7D19 (";                    // "原稿用紙 ("
const std::wstring kTimes = L"\u00D7";

// "N枚 (M行)" and "カーソル位置: P枚目 R行 C字".
std::wstring Pages(int pages, int rows) {
  return std::to_wstring(pages) + L"\u679A (" + std::to_wstring(rows) + L"\u884C)";
}
std::wstring CaretAt(int page, int row, int cell) {
  return L"\u30AB\u30FC\u30BD\u30EB\u4F4D\u7F6E: " + std::to_wstring(page) + L"\u679A\u76EE " +
         std::to_wstring(row) + L"\u884C " + std::to_wstring(cell) + L"\u5B57";
}

class DetailsWritersTest : public DetailsWindowTest {
 protected:
  std::wstring PaperLabel() { return WindowText(Details()->RowLabel(DetailRow::Manuscript)); }
  std::wstring ChosenFormat() {
    HWND box = Details()->FormatBox();
    const auto at = ::SendMessageW(box, CB_GETCURSEL, 0, 0);
    wchar_t text[32] = {};
    if (at >= 0) ::SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return text;
  }
  ::testing::AssertionResult CaretShows(const std::wstring& expected) {
    ::testing::AssertionResult shown =
        WaitFor([&] { return WindowText(Details()->CaretLine()) == expected; },
                "the caret line to show " + testing::PrintToString(expected));
    if (!shown) shown << ", it shows " << testing::PrintToString(WindowText(Details()->CaretLine()));
    return shown;
  }
};

// A selection made leftwards on the keyboard has its caret at its start, and keeps it there
// while a check box has the focus: clicks that change nothing leave the caret line alone.
TEST_F(DetailsWritersTest, CaretLineKeepsALeftwardSelectionsCaretWhileACheckBoxHasTheFocus) {
  OpenFromMenu();
  SetTextAndCount(L"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F\u3051\u3053");  // あ..こ
  ::SetForegroundWindow(window_.Hwnd());
  ::SetFocus(Edit());
  ASSERT_TRUE(WaitFor([this] { return ::GetFocus() == Edit(); }, "the focus in the text area"));
  testing_support::PressOnKeyboard(VK_END, /*shift=*/false, /*control=*/true);
  for (int i = 0; i < 3; ++i) testing_support::PressOnKeyboard(VK_LEFT, /*shift=*/true);
  ASSERT_TRUE(WaitFor([this] { return SelectionStart() == 7 && SelectionEnd() == 10; },
                      "the selection made with Shift+Left"));
  ASSERT_TRUE(CaretShows(CaretAt(1, 1, 8)));
  HWND halfWidthSpaces = window_.Panel().Check(1);
  const LRESULT state = ::SendMessageW(halfWidthSpaces, BM_GETCHECK, 0, 0);
  for (int click = 0; click < 2; ++click) {
    testing_support::Click(halfWidthSpaces, 2, 2);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    ASSERT_EQ(::GetFocus(), halfWidthSpaces);
    EXPECT_EQ(WindowText(Details()->CaretLine()), CaretAt(1, 1, 8)) << "after click " << click + 1;
  }
  EXPECT_EQ(::SendMessageW(halfWidthSpaces, BM_GETCHECK, 0, 0), state);
}

// 45 letters, then a paragraph of one: rows of 20, 40 or 42 cells.
const std::wstring kTwoParagraphs = std::wstring(45, L'a') + L"\r\nb";

TEST_F(DetailsWritersTest, FormatFromTheDropDownNamesTheRowAndIsBackAfterARestart) {
  if (!testing_support::RunsInOwnFolder()) return;
  OpenFromMenu();
  SetTextAndCount(kTwoParagraphs);
  EXPECT_EQ(PaperLabel(), kPaperLabel + L"20" + kTimes + L"20)");
  EXPECT_TRUE(Shows(DetailRow::Manuscript, false, Pages(1, 4)));
  struct Case {
    int item;
    const wchar_t* format;
    int pages, rows;
  };
  const Case cases[] = {
      {1, L"20\u00D710", 1, 4}, {2, L"40\u00D730", 1, 3}, {3, L"40\u00D740", 1, 3},
      {4, L"42\u00D734", 1, 3}, {0, L"20\u00D720", 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.format)));
    ChooseFormat(c.item);
    ASSERT_TRUE(WaitFor([&] { return PaperLabel() == kPaperLabel + c.format + L")"; }, "the row to name the format"));
    EXPECT_TRUE(Shows(DetailRow::Manuscript, false, Pages(c.pages, c.rows)));
    EXPECT_EQ(ChosenFormat(), c.format);
  }
  // The selection column is in the format too: the first paragraph alone.
  Select(0, 45);
  EXPECT_TRUE(Shows(DetailRow::Manuscript, true, Pages(1, 3)));

  // "指定...": a side of 0 is refused (the box stays), then 5 x 2 is taken.
  {
    bool refused = false;
    file_testing::ModalDriver driver({
        [&] {
          HWND dialog = file_testing::FindDialog(kFormatTitle);
          if (dialog == nullptr) return false;
          ::SetDlgItemTextW(dialog, details::kIdFormatColumns, L"0");
          file_testing::PressButton(dialog, IDOK);
          refused = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
          ::SetDlgItemTextW(dialog, details::kIdFormatColumns, L"5");
          ::SetDlgItemTextW(dialog, details::kIdFormatRows, L"2");
          file_testing::PressButton(dialog, IDOK);
          return true;
        },
    });
    ChooseFormat(5);
    ASSERT_TRUE(WaitFor([&] { return driver.Done() || driver.TimedOut(); }, "the format box to be answered"));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(driver.Unexpected().empty());
  }
  EXPECT_EQ(PaperLabel(), kPaperLabel + L"5" + kTimes + L"2)");
  EXPECT_TRUE(Shows(DetailRow::Manuscript, false, Pages(5, 10)));  // 9 rows and 1
  EXPECT_EQ(ChosenFormat(), L"5" + kTimes + L"2");
  // Cancel keeps the format.
  {
    file_testing::ModalDriver driver({[&] {
      HWND dialog = file_testing::FindDialog(kFormatTitle);
      if (dialog == nullptr) return false;
      file_testing::PressButton(dialog, IDCANCEL);
      return true;
    }});
    ChooseFormat(6);
    ASSERT_TRUE(WaitFor([&] { return driver.Done() || driver.TimedOut(); }, "the format box to be cancelled"));
  }
  EXPECT_EQ(ChosenFormat(), L"5" + kTimes + L"2");

  ::SendMessageW(window_.Hwnd(), WM_CLOSE, 0, 0);
  const std::wstring ini = testing_support::SettingsPathBesideProgram();
  std::string written;
  ASSERT_TRUE(file_testing::ReadBytes(ini, written));
  EXPECT_NE(written.find("PageCols=5\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("PageRows=2\r\n"), std::string::npos) << written;
  {
    app::MainWindow again;
    app::MainWindow::StartOptions options;
    options.quitOnClose = false;
    ASSERT_TRUE(again.Create(options));
    again.Show(SW_SHOWNORMAL);
    ASSERT_NE(again.Details(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(again.Details()->Hwnd()) != FALSE; }, "the details window again"));
    EXPECT_EQ(WindowText(again.Details()->RowLabel(DetailRow::Manuscript)), kPaperLabel + L"5" + kTimes + L"2)");
    ::SendMessageW(again.Hwnd(), WM_CLOSE, 0, 0);
  }
  // A hand-edited side outside 1-200 is 20; the other side keeps its value.
  ASSERT_TRUE(file_testing::ReadBytes(ini, written));
  written.replace(written.find("PageCols=5"), 10, "PageCols=0");
  written.replace(written.find("PageRows=2"), 10, "PageRows=7");
  ASSERT_TRUE(file_testing::WriteBytes(ini, written));
  app::MainWindow edited;
  app::MainWindow::StartOptions options;
  options.quitOnClose = false;
  ASSERT_TRUE(edited.Create(options));
  edited.Show(SW_SHOWNORMAL);
  ASSERT_TRUE(WaitFor([&] { return edited.Details() != nullptr && ::IsWindowVisible(edited.Details()->Hwnd()); },
                      "the details window after the hand edit"));
  EXPECT_EQ(WindowText(edited.Details()->RowLabel(DetailRow::Manuscript)), kPaperLabel + L"20" + kTimes + L"7)");
  ::SendMessageW(edited.Hwnd(), WM_CLOSE, 0, 0);
}

// Whether the drop-down's list was still on screen when a dialog was made, and where each
// digit typed went. Watched on this thread while one lives.
class ChoiceWatch {
 public:
  explicit ChoiceWatch(HWND list) : list_(list) {
    current_ = this;
    calls_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &ChoiceWatch::OnCall, nullptr, ::GetCurrentThreadId());
  }
  ~ChoiceWatch() {
    ::UnhookWindowsHookEx(calls_);
    current_ = nullptr;
  }
  ChoiceWatch(const ChoiceWatch&) = delete;
  ChoiceWatch& operator=(const ChoiceWatch&) = delete;

  testing_support::DigitWatch keys;
  bool listOpenAtDialog = false;

 private:
  static LRESULT CALLBACK OnCall(int code, WPARAM sent, LPARAM lParam) {
    const CWPSTRUCT& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && current_ != nullptr && call.message == WM_INITDIALOG &&
        ::IsWindowVisible(current_->list_)) {
      current_->listOpenAtDialog = true;
    }
    return ::CallNextHookEx(nullptr, code, sent, lParam);
  }

  static inline ChoiceWatch* current_ = nullptr;
  HWND list_;
  HHOOK calls_ = nullptr;
};

// "指定..." chosen from the drop-down by the keys or by a click, with digits typed right after
// the choice, before the box could be drawn: they reach the page-format box's first field, with
// the box on screen and active and the list closed; the text never sees them.
TEST_F(DetailsWritersTest, KeysTypedRightAfterChoosingTheCustomFormatReachItsBox) {
  OpenFromMenu();
  SetTextAndCount(L"abc");
  HWND box = Details()->FormatBox();
  COMBOBOXINFO combo{};
  combo.cbSize = sizeof(combo);
  ASSERT_TRUE(::GetComboBoxInfo(box, &combo));
  const int custom = static_cast<int>(::SendMessageW(box, CB_GETCOUNT, 0, 0)) - 1;
  for (const bool byClick : {false, true}) {
    SCOPED_TRACE(byClick ? "a click on the list's item" : "Alt+Down, End, Return");
    ::SetForegroundWindow(Details()->Hwnd());
    ::SetFocus(box);
    ASSERT_TRUE(WaitFor([&] { return ::GetForegroundWindow() == Details()->Hwnd() && ::GetFocus() == box; },
                        "the focus on the drop-down"));
    HWND field = nullptr;
    bool active = false, focusInField = false, listClosed = false;
    file_testing::ModalDriver driver(
        {[&] {
          HWND dialog = file_testing::FindDialog(kFormatTitle);
          HWND columns = dialog != nullptr ? ::GetDlgItem(dialog, details::kIdFormatColumns) : nullptr;
          if (columns == nullptr || WindowText(columns) != L"35") return false;  // "20" typed over
          field = columns;
          active = ::GetForegroundWindow() == dialog && ::GetActiveWindow() == dialog;
          focusInField = ::GetFocus() == columns;
          listClosed = !::IsWindowVisible(combo.hwndList) && ::GetCapture() == nullptr;
          file_testing::PressButton(dialog, IDCANCEL);
          return true;
        }},
        10000);
    ChoiceWatch watch(combo.hwndList);
    if (byClick) {
      POINT arrow{(combo.rcButton.left + combo.rcButton.right) / 2, (combo.rcButton.top + combo.rcButton.bottom) / 2};
      ::ClientToScreen(box, &arrow);
      testing_support::ClickOnScreen(arrow);
      ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(combo.hwndList) != FALSE; }, "the list to drop"));
      RECT item{};
      ::SendMessageW(combo.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(custom), reinterpret_cast<LPARAM>(&item));
      POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
      ::ClientToScreen(combo.hwndList, &at);
      testing_support::ClickOnScreen(at);
    } else {
      testing_support::PressOnKeyboard(VK_DOWN, /*shift=*/false, /*control=*/false, /*alt=*/true);
      testing_support::PressOnKeyboard(VK_END);
      testing_support::PressOnKeyboard(VK_RETURN);
    }
    testing_support::PressOnKeyboard('3');
    testing_support::PressOnKeyboard('5');
    ASSERT_TRUE(WaitFor([&] { return driver.Done() || driver.TimedOut(); }, "the format box to take the keys"));
    EXPECT_TRUE(driver.Done()) << "the digits never reached the box's field";
    EXPECT_TRUE(driver.Unexpected().empty());
    EXPECT_TRUE(active);
    EXPECT_TRUE(focusInField);
    EXPECT_TRUE(listClosed);
    EXPECT_FALSE(watch.listOpenAtDialog) << "the box was made while the list was still dropped";
    ASSERT_EQ(watch.keys.digits.size(), 2U);
    for (const testing_support::KeySeen& key : watch.keys.digits) {
      EXPECT_EQ(key.target, field);
      EXPECT_TRUE(key.onScreen) << "a digit went to the box before it was on screen";
      EXPECT_TRUE(key.active) << "a digit went to the box while another window was active";
    }
    EXPECT_EQ(WindowText(Edit()), L"abc");
    EXPECT_EQ(ChosenFormat(), L"20" + kTimes + L"20");  // cancelled
  }
}

// Twenty full-width letters and a full stop that hangs, then a paragraph of three.
const std::wstring kHanging = std::wstring(20, L'\u3042') + L"\u3002\r\n\u3044\u3046\u3048";

TEST_F(DetailsWritersTest, CaretPlaceFollowsKeysClicksDragsAndTyping) {
  OpenFromMenu();
  SetTextAndCount(kHanging);  // the caret at the text's start, then one to the right
  EXPECT_TRUE(CaretShows(CaretAt(1, 1, 2)));
  // Keys: End, then Left before the hung mark, which reports the row's last cell.
  testing_support::PressKey(Edit(), VK_END);
  EXPECT_TRUE(CaretShows(CaretAt(1, 2, 1)));  // after the mark: its row is full
  testing_support::PressKey(Edit(), VK_LEFT);
  EXPECT_TRUE(CaretShows(CaretAt(1, 1, 20)));
  // A click before U+3046 on the second line.
  HWND edit = Edit();
  auto at = [edit](int index) {
    const auto pos = static_cast<DWORD>(::SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0));
    return MAKELPARAM(static_cast<short>(LOWORD(pos)) + 1, static_cast<short>(HIWORD(pos)) + 2);
  };
  testing_support::Click(edit, LOWORD(at(24)), HIWORD(at(24)));
  EXPECT_TRUE(CaretShows(CaretAt(1, 2, 2)));
  // A drag to the right ends with the caret at the selection's end; one to the left, at its start.
  ::PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, at(23));
  ::PostMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, at(25));
  ::PostMessageW(edit, WM_LBUTTONUP, 0, at(25));
  EXPECT_TRUE(CaretShows(CaretAt(1, 2, 3)));
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"2"));
  ::PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, at(25));
  ::PostMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, at(23));
  ::PostMessageW(edit, WM_LBUTTONUP, 0, at(23));
  EXPECT_TRUE(CaretShows(CaretAt(1, 2, 1)));
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"2"));
  // At the text's end, then typing there: the caret follows the text.
  Select(26, 26);
  EXPECT_TRUE(CaretShows(CaretAt(1, 2, 4)));
  Type(std::wstring(17, L'x'));
  EXPECT_TRUE(CaretShows(CaretAt(1, 3, 1)));  // its row of 20 is full: cell 1 of the next
  Type(L"x");
  EXPECT_TRUE(CaretShows(CaretAt(1, 3, 2)));
  // The format counts: rows of 40 hold the paragraph of 21.
  ChooseFormat(2);  // 40 x 30
  EXPECT_TRUE(CaretShows(CaretAt(1, 2, 22)));
  // Clear: nothing counted, the line blank.
  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditClear, 0);
  EXPECT_TRUE(CaretShows(L""));
}

// "｜親文字《おやもじ》" (ruby taken out: 3), a space, か with a combining voiced mark (one to the
// eye), CR LF, a tab and a flag of two regional indicators (four units, one to the eye).
const std::wstring kWriterText = L"\uFF5C\u89AA\u6587\u5B57\u300A\u304A\u3084\u3082\u3058\u300B \u304B\u3099\r\n\t"
                                 L"\U0001F1EF\U0001F1F5";

TEST_F(DetailsWritersTest, RowsWithoutRubyAndOfVisibleCharactersInBothColumns) {
  OpenFromMenu();
  SetTextAndCount(kWriterText);
  Select(0, 15);  // through the line break
  struct Case {
    int lineBreaks, halfWidthSpaces, fullWidthSpaces, tabs;
    const wchar_t *wholeWithoutRuby, *wholeVisible, *selectionWithoutRuby, *selectionVisible;
  };
  const Case cases[] = {
      {BST_UNCHECKED, BST_CHECKED, BST_CHECKED, BST_CHECKED, L"11", L"14", L"6", L"12"},
      {BST_CHECKED, BST_CHECKED, BST_CHECKED, BST_CHECKED, L"12", L"15", L"7", L"13"},
      {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, L"9", L"12", L"5", L"11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "boxes " << c.lineBreaks << c.halfWidthSpaces << c.fullWidthSpaces << c.tabs);
    window_.SetCheckValue(0, c.lineBreaks);
    window_.SetCheckValue(1, c.halfWidthSpaces);
    window_.SetCheckValue(2, c.fullWidthSpaces);
    window_.SetCheckValue(3, c.tabs);
    EXPECT_TRUE(Shows(DetailRow::CharactersWithoutRuby, false, c.wholeWithoutRuby));
    EXPECT_TRUE(Shows(DetailRow::Graphemes, false, c.wholeVisible));
    EXPECT_TRUE(Shows(DetailRow::CharactersWithoutRuby, true, c.selectionWithoutRuby));
    EXPECT_TRUE(Shows(DetailRow::Graphemes, true, c.selectionVisible));
  }
  EXPECT_EQ(WindowText(Details()->RowLabel(DetailRow::CharactersWithoutRuby)),
            L"\u6587\u5B57\u6570 (\u30EB\u30D3\u8A18\u6CD5\u9664\u304F)");  // 文字数 (ルビ記法除く)
  EXPECT_EQ(WindowText(Details()->RowLabel(DetailRow::Graphemes)),
            L"\u898B\u305F\u76EE\u306E\u6587\u5B57\u6570");  // 見た目の文字数
}

TEST_F(DetailsWritersTest, NumbersAsTheLocaleWritesThemAndTheMainWindowAsBefore) {
  OpenFromMenu();
  SetTextAndCount(std::wstring(1234567, L'a'));  // 1,234,567
  wchar_t separator[8] = {};
  ASSERT_GT(::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8), 0);
  const std::wstring sep = separator;
  EXPECT_TRUE(Shows(DetailRow::Characters, false, L"1" + sep + L"234" + sep + L"567"));
  EXPECT_TRUE(Shows(DetailRow::Utf16Bytes, false, L"2" + sep + L"469" + sep + L"134"));
  EXPECT_EQ(Box(app::kSlotCharacters), L"1234567");
  Select(0, 1000);
  EXPECT_TRUE(Shows(DetailRow::Characters, true, L"1" + sep + L"000"));
  // An empty text: no pages and no rows.
  SetTextAndCount(L"");
  EXPECT_TRUE(Shows(DetailRow::Manuscript, false, Pages(0, 0)));
}

// The line of how the file was read never wraps, and at the window's least width it has room.
TEST_F(DetailsWritersTest, FileInfoLineKeepsItsWordsWhole) {
  OpenFromMenu();
  const std::wstring path = File(L"mixed.txt", "\x82\xA0\r\nb\nc\rd");  // Shift_JIS, mixed breaks
  window_.sReadText(path);
  HWND info = Details()->FileInfo();
  const std::wstring text = WindowText(info);
  ASSERT_NE(text.find(L"\u6539\u884C: "), std::wstring::npos) << testing::PrintToString(text);
  EXPECT_EQ(::GetWindowLongW(info, GWL_STYLE) & SS_TYPEMASK, static_cast<LONG>(SS_LEFTNOWORDWRAP));
  // Shrunk to its least size, the whole line still fits its control.
  MINMAXINFO least{};
  ::SendMessageW(Details()->Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&least));
  ::SetWindowPos(Details()->Hwnd(), nullptr, 0, 0, least.ptMinTrackSize.x, least.ptMinTrackSize.y,
                 SWP_NOMOVE | SWP_NOZORDER);
  RECT client{};
  ::GetClientRect(info, &client);
  testing_support::PumpPosted();
  win::WindowDC dc(info);
  win::SelectGuard font(dc.Get(), reinterpret_cast<HFONT>(::SendMessageW(info, WM_GETFONT, 0, 0)));
  SIZE extent{};
  ASSERT_TRUE(::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent));
  EXPECT_LE(extent.cx, client.right) << testing::PrintToString(text);
}

}  // namespace
}  // namespace countora_test
