// The details window's widest line: a limit typed as a user types it, the lines wider than it
// with their number, width and first characters, and the button that selects each in turn.
#include "details_window_fixture.h"

namespace countora_test {
namespace {

using details::DetailRow;

const std::wstring kWideLines = L"\u4E0A\u9650\u3092\u8D85\u3048\u308B\u884C: ";  // 上限を超える行:
const std::wstring kNoWideLine = L"\u4E0A\u9650\u3092\u8D85\u3048\u308B\u884C\u306F\u3042\u308A\u307E\u305B\u3093";

class DetailsLinesTest : public DetailsWindowTest {
 protected:
  // Types `limit` over what the box holds, as a user does.
  void TypeLimit(const std::wstring& limit) {
    HWND box = Details()->LineLimitBox();
    ::SetForegroundWindow(Details()->Hwnd());
    ::SetFocus(box);
    ::SendMessageW(box, EM_SETSEL, 0, -1);
    testing_support::PressKey(box, VK_DELETE);
    testing_support::TypeText(box, limit);
  }
  ::testing::AssertionResult SummaryShows(const std::wstring& expected) {
    ::testing::AssertionResult shown = WaitFor([&] { return WindowText(Details()->LineSummary()) == expected; },
                                                "the line list's summary to say " + testing::PrintToString(expected));
    if (!shown) shown << ", it says " << testing::PrintToString(WindowText(Details()->LineSummary()));
    return shown;
  }
  std::wstring LineCell(int row, int column) {
    wchar_t buffer[64] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 64;
    ::SendMessageW(Details()->LineList(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  int LineRows() { return static_cast<int>(::SendMessageW(Details()->LineList(), LVM_GETITEMCOUNT, 0, 0)); }
};

TEST_F(DetailsLinesTest, ListsTheLinesWiderThanTheLimitAndSelectsEach) {
  OpenFromMenu();
  const std::wstring kanji13(13, L'\u6F22');
  // 13, 13.5, 13 (half-width katakana), 15.5 and 13.5 (spaces count whatever the boxes).
  const std::wstring text = kanji13 + L"\r\n" + kanji13 + L"a\r\n" + std::wstring(26, L'\uFF71') + L"\r\n" +
                            kanji13 + L"\u6F22\u6F22a\r\n" + std::wstring(12, L'\u6F22') + L"\u3000 ";
  SetTextAndCount(text);
  EXPECT_TRUE(SummaryShows(L"\u4E0A\u9650\u306A\u3057"));  // 上限なし: no limit yet
  EXPECT_EQ(WindowText(Details()->LineLimitBox()), L"0");
  EXPECT_FALSE(::IsWindowEnabled(Details()->LineNextButton()));

  TypeLimit(L"13");
  ASSERT_TRUE(SummaryShows(kWideLines + L"3 \u884C"));  // 3 行
  ASSERT_EQ(LineRows(), 3);
  EXPECT_EQ(LineCell(0, 0), L"2");
  EXPECT_EQ(LineCell(0, 1), L"13.5");
  EXPECT_EQ(LineCell(0, 2), std::wstring(13, L'\u6F22') + L"a");
  EXPECT_EQ(LineCell(1, 0), L"4");
  EXPECT_EQ(LineCell(1, 1), L"15.5");
  EXPECT_EQ(LineCell(1, 2), std::wstring(15, L'\u6F22') + L"a");
  EXPECT_EQ(LineCell(2, 0), L"5");
  EXPECT_EQ(LineCell(2, 1), L"13.5");

  // Next goes from the caret to each wide line and round again; the line break is not selected.
  Select(0, 0);
  const DWORD second = 15;
  const DWORD fourth = 15 + 16 + 28;
  const DWORD fifth = fourth + 18;
  for (const auto& [start, units] : {std::pair<DWORD, DWORD>{second, 14}, {fourth, 16}, {fifth, 14}, {second, 14}}) {
    ::PostMessageW(Details()->LineNextButton(), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return SelectionStart() == start && SelectionEnd() == start + units; },
                        "Next to select the line at " + std::to_string(start)));
  }
  // A double-click on a row selects its line.
  RECT row{};
  row.left = LVIR_BOUNDS;
  ASSERT_TRUE(::SendMessageW(Details()->LineList(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
  const LPARAM at = MAKELPARAM(row.left + 10, (row.top + row.bottom) / 2);
  ::PostMessageW(Details()->LineList(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(Details()->LineList(), WM_LBUTTONUP, 0, at);
  ::PostMessageW(Details()->LineList(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ::PostMessageW(Details()->LineList(), WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(WaitFor([&] { return SelectionStart() == fourth && SelectionEnd() == fourth + 16; },
                      "the fourth line selected"));

  // A headline's 15.5: nothing is wider. What is no width is no limit, and the window says what one is.
  TypeLimit(L"15.5");
  EXPECT_TRUE(SummaryShows(kNoWideLine));
  EXPECT_EQ(LineRows(), 0);
  EXPECT_FALSE(::IsWindowEnabled(Details()->LineNextButton()));
  for (const wchar_t* bad : {L"-1", L"1e9", L"wide"}) {
    TypeLimit(bad);
    EXPECT_TRUE(SummaryShows(L"0\uFF5E1000 \u306E\u6570\u3092 0.5 \u304D\u3056\u307F\u3067 (0 \u306F\u4E0A\u9650\u306A\u3057)"));
    EXPECT_EQ(LineRows(), 0);
  }
  EXPECT_EQ(Details()->LineWidthLimit(), 0);  // kept as none, as it shows

  // Typing follows: a character added to the third line makes it too wide.
  TypeLimit(L"13");
  ASSERT_TRUE(SummaryShows(kWideLines + L"3 \u884C"));
  Select(15 + 16 + 26, 15 + 16 + 26);
  Type(L"\uFF71");
  EXPECT_TRUE(SummaryShows(kWideLines + L"4 \u884C"));
  EXPECT_EQ(LineCell(1, 0), L"3");
  EXPECT_EQ(LineCell(1, 1), L"13.5");
}

}  // namespace
}  // namespace countora_test
