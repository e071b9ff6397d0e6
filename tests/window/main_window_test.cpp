// The main window as a user meets it: layout, typing and the recount, check boxes, limits,
// the Edit menu and resizing.
#include "main_window_fixture.h"

#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "app/menu_ids.h"
#include "win/clipboard.h"
#include "win/gdi.h"
#include "win/screen_dpi.h"

namespace countora_test {
namespace {

using testing_support::WaitForPainted;
using testing_support::WaitForPostedMessages;
using testing_support::WindowText;

std::wstring MenuText(HMENU menu, UINT position) {
  wchar_t buffer[128] = {};
  ::GetMenuStringW(menu, position, buffer, 128, MF_BYPOSITION);
  return buffer;
}

// What the display shows of a screen rectangle, read back pixel by pixel.
class ScreenPicture {
 public:
  explicit ScreenPicture(const RECT& area) : area_(area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    win::WindowDC screen(nullptr);
    win::MemoryDC memory(screen.Get());
    std::uint32_t* bits = nullptr;
    win::BitmapOwner bitmap(testing_support::MakeScreenBitmap(memory.Get(), width, height, bits));
    if (!bitmap) return;
    {
      win::SelectGuard select(memory.Get(), bitmap.Get());
      ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY);
      ::GdiFlush();
    }
    pixels_.assign(bits, bits + static_cast<std::size_t>(width) * height);
  }
  // The colour at a screen point inside the area, as 0xRRGGBB.
  [[nodiscard]] std::uint32_t At(POINT screen) const {
    const int width = area_.right - area_.left;
    return pixels_.at(static_cast<std::size_t>(screen.y - area_.top) * width + (screen.x - area_.left)) & 0xFFFFFF;
  }
  // Whether any pixel of the rectangle (screen coordinates) is other than white.
  [[nodiscard]] bool AnyInk(const RECT& r) const {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (At({x, y}) != 0xFFFFFF) return true;
      }
    }
    return false;
  }

 private:
  RECT area_;
  std::vector<std::uint32_t> pixels_;
};

// The edit window's client area and whole window, in screen coordinates.
struct EditPlace {
  RECT client;
  RECT window;
};
EditPlace PlaceOf(HWND edit) {
  EditPlace place{};
  ::GetClientRect(edit, &place.client);
  ::MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&place.client), 2);
  ::GetWindowRect(edit, &place.window);
  return place;
}

TEST_F(MainWindowTest, OpensWithTheLayoutOfItsDesign) {
  EXPECT_EQ(WindowText(window_.Hwnd()), L"Countora");
  RECT outer{};
  ::GetWindowRect(window_.Hwnd(), &outer);
  EXPECT_EQ(outer.right - outer.left, ::MulDiv(6675, win::ScreenDpi().x, 1440));
  EXPECT_EQ(outer.bottom - outer.top, ::MulDiv(4035, win::ScreenDpi().y, 1440));

  HMENU bar = ::GetMenu(window_.Hwnd());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(::GetMenuItemCount(bar), 4);  // the View menu is hidden
  EXPECT_EQ(MenuText(bar, 0), L"\u30D5\u30A1\u30A4\u30EB(&F)");
  EXPECT_EQ(MenuText(bar, 1), L"\u7DE8\u96C6(&E)");
  EXPECT_EQ(MenuText(bar, 2), L"\u30AA\u30D7\u30B7\u30E7\u30F3(&O)");
  EXPECT_EQ(MenuText(bar, 3), L"\u30D8\u30EB\u30D7(&H)");
  EXPECT_EQ(MenuText(::GetSubMenu(bar, 0), 0), L"\u958B\u304F(&O)\tCtrl+O");
  EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(bar, 0)), 4);
  // Edit: select all, a separator, clear; then a separator, the details window's item and the 設問 window's.
  EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(bar, 1)), 6);
  // Option: always on top, clipboard monitoring, a separator, settings, then keeping the text.
  EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(bar, 2)), 5);
  EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(bar, 3)), 3);

  auto& panel = window_.Panel();
  EXPECT_EQ(WindowText(panel.Label(app::kSlotCharacters)), L"\u6587\u5B57\u6570");
  EXPECT_EQ(WindowText(panel.Label(app::kSlotBytes)), L"\u30D0\u30A4\u30C8\u6570");
  EXPECT_EQ(WindowText(panel.Label(app::kSlotLines)), L"\u884C\u6570");
  EXPECT_EQ(WindowText(panel.Label(app::kSlotHalfWidthSpaces)), L"\u534A\u89D2\u7A7A\u767D");
  EXPECT_EQ(WindowText(panel.Label(app::kSlotFullWidthSpaces)), L"\u5168\u89D2\u7A7A\u767D");
  EXPECT_EQ(WindowText(panel.Label(app::kSlotTabs)), L"\u30BF\u30D6\u6587\u5B57");
  for (int slot : app::kUsedSlots) {
    SCOPED_TRACE(slot);
    const LONG style = ::GetWindowLongW(panel.Box(slot), GWL_STYLE);
    EXPECT_TRUE(style & ES_READONLY);
    EXPECT_TRUE(style & ES_RIGHT);
    EXPECT_EQ(Box(slot), L"");
  }
  // Check boxes: line breaks off, the rest on.
  EXPECT_EQ(window_.CheckValue(0), BST_UNCHECKED);
  EXPECT_EQ(window_.CheckValue(1), BST_CHECKED);
  EXPECT_EQ(window_.CheckValue(2), BST_CHECKED);
  EXPECT_EQ(window_.CheckValue(3), BST_CHECKED);
  EXPECT_EQ(WindowText(panel.Check(0)), L"\u6539\u884C");

  // The group box frames the four check boxes, in the default GUI font.
  HWND group = window_.GroupBox();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(WindowText(group), L"\u30AB\u30A6\u30F3\u30C8\u8A2D\u5B9A");
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(::SendMessageW(group, WM_GETFONT, 0, 0)), ::GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(::GetWindowLongW(group, GWL_EXSTYLE) & WS_EX_TRANSPARENT, WS_EX_TRANSPARENT);
  RECT frame{}, first{}, last{};
  ::GetWindowRect(group, &frame);
  ::GetWindowRect(panel.Check(0), &first);
  ::GetWindowRect(panel.Check(3), &last);
  EXPECT_LT(frame.left, first.left);
  EXPECT_LT(frame.top, first.top);
  EXPECT_GT(frame.bottom, last.bottom);
  // 100 pixels at 96 DPI, and as much more as the check boxes grow at a higher one.
  EXPECT_EQ(frame.right - frame.left, ::MulDiv(100, win::ScreenDpi().x, 96));
  EXPECT_GT(frame.right, first.right);
  EXPECT_GT(frame.right, last.right);

  // Tooltips on the three limited boxes (the lines box's shows from the start) and the four
  // check boxes.
  EXPECT_EQ(::SendMessageW(panel.Tooltip(), TTM_GETTOOLCOUNT, 0, 0), 7);

  EXPECT_EQ(Status(), L"");

  // The text area fills everything above the panel; its edit window has the main style.
  RECT client{}, text{};
  ::GetClientRect(window_.Hwnd(), &client);
  ::GetWindowRect(window_.txtW().Hwnd(), &text);
  EXPECT_EQ(text.right - text.left, client.right);
  EXPECT_EQ(text.bottom - text.top, client.bottom - panel.HeightPixels());
  constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE |
                               ES_AUTOVSCROLL | ES_AUTOHSCROLL;
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(Edit(), GWL_STYLE)), kEditStyle);
  // WS_EX_TOPMOST has no meaning for a child window and the system may drop it; 0x02 is the
  // drag-detect bit, which the headers do not name.
  constexpr DWORD kEditExStyle = WS_EX_ACCEPTFILES | WS_EX_NOPARENTNOTIFY | 0x02;
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(Edit(), GWL_EXSTYLE)) & kEditExStyle, kEditExStyle);
}

TEST_F(MainWindowTest, TypingRecountsWhatTheUserSees) {
  Type(L"a");
  EXPECT_EQ(Counts(), L"1,1,1,0,0,0");
  EXPECT_EQ(Status(), kCounted);
  // Enter inserts CR LF; with the initial options the break does not count.
  Type(L"\rb");
  EXPECT_EQ(Counts(), L"2,2,2,0,0,0");
  Type(L" \t\u3000");
  EXPECT_EQ(Counts(), L"5,6,2,1,1,1");
  // Backspace removes the full-width space.
  Type(L"\b");
  EXPECT_EQ(Counts(), L"4,4,2,1,0,1");
}

TEST_F(MainWindowTest, PastingAndDeletingRecount) {
  const std::wstring clip = L"\u65E5\u672C \u8A9E\r\n?";
  {
    win::ClipboardGuard clipboard(window_.Hwnd());
    ASSERT_TRUE(clipboard.IsOpen());
    ::EmptyClipboard();
    win::GlobalMemory memory(GMEM_MOVEABLE, (clip.size() + 1) * sizeof(wchar_t));
    {
      win::GlobalLockGuard lock(memory.Get());
      ASSERT_NE(lock.Get(), nullptr);
      std::copy(clip.c_str(), clip.c_str() + clip.size() + 1, static_cast<wchar_t*>(lock.Get()));
    }
    ASSERT_NE(::SetClipboardData(CF_UNICODETEXT, memory.Get()), nullptr);
    (void)memory.Release();  // the clipboard owns it now
  }
  // Ctrl+V reaches the edit window as the character 0x16.
  testing_support::TypeText(Edit(), L"\x16");
  WaitForCount();
  EXPECT_EQ(window_.txtW().Text(), clip);
  EXPECT_EQ(Counts(), L"5,8,2,1,0,0");
  // Delete removes the "?" after the caret is moved before it.
  testing_support::PressKey(Edit(), VK_LEFT);
  testing_support::PressKey(Edit(), VK_DELETE);
  WaitForCount();
  EXPECT_EQ(Counts(), L"4,7,2,1,0,0");
}

TEST_F(MainWindowTest, ClickWithoutChangeDoesNotRecount) {
  Type(L"abc");
  ASSERT_EQ(Status(), kCounted);
  window_.Panel().SetStatus(L"");
  testing_support::Click(Edit(), 5, 5);
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(Status(), L"");  // the text equals the last counted one
  Type(L"d");
  EXPECT_EQ(Status(), kCounted);
  EXPECT_EQ(Box(app::kSlotCharacters), L"4");
}

TEST_F(MainWindowTest, CheckBoxesChangeCharactersAndBytes) {
  Type(L"a\rb");
  ASSERT_EQ(Counts(), L"2,2,2,0,0,0");
  ::SendMessageW(window_.Panel().Check(0), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(Counts(), L"3,4,2,0,0,0");
  EXPECT_EQ(::GetFocus(), window_.Panel().Check(0));
  for (int n = 0; n < app::kCheckCount; ++n) EXPECT_TRUE(::IsWindowEnabled(window_.Panel().Check(n)));

  SetTextAndCount(L" \u3000\t\r\n");
  ::SendMessageW(window_.Panel().Check(0), BM_CLICK, 0, 0);
  ::SendMessageW(window_.Panel().Check(1), BM_CLICK, 0, 0);
  ::SendMessageW(window_.Panel().Check(2), BM_CLICK, 0, 0);
  ::SendMessageW(window_.Panel().Check(3), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(Counts(), L"0,0,2,1,1,1");
}

TEST_F(MainWindowTest, LimitsTurnBoxesRed) {
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF normal = ::GetSysColor(COLOR_WINDOW);
  window_.SetLimit(app::kSlotCharacters, L"3");
  window_.SetLimit(app::kSlotLines, L"1");
  window_.SetLimit(app::kSlotBytes, L"");
  Type(L"abc");
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotCharacters), normal);  // 3 is not over 3
  Type(L"d");
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotCharacters), red);
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotLines), normal);
  Type(L"\r");
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotLines), red);    // lines 2 over 1
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotBytes), normal);  // no limit

  // A new limit shows at the next count only.
  window_.SetLimit(app::kSlotCharacters, L"100");
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotCharacters), red);
  Type(L"e");
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotCharacters), normal);
}

TEST_F(MainWindowTest, LimitThatIsNoNumberIsNoLimit) {
  window_.SetLimit(app::kSlotCharacters, L"5");
  window_.SetLimit(app::kSlotLines, L"abc");
  window_.SetLimit(app::kSlotBytes, L"0");
  Type(L"abcdef\r");
  EXPECT_EQ(Box(app::kSlotCharacters), L"6");
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotCharacters), RGB(255, 0, 0));
  // The lines box is judged against no limit, and the bytes box after it is judged too.
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotLines), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotBytes), RGB(255, 0, 0));
  // The count completes; the words name the two counts over.
  EXPECT_EQ(Status().rfind(kCounted + L" (", 0), 0u);
}

// An over-limit count is said in words as well as in red: the status line names the counts
// over (and, for one, by how much), the box's tip gives the limit and the excess.
TEST_F(MainWindowTest, OverLimitIsSaidInWords) {
  const std::wstring characters = L"\u6587\u5B57\u6570", bytes = L"\u30D0\u30A4\u30C8\u6570",
                     lines = L"\u884C\u6570";
  const auto overBy = [](const std::wstring& name, const wchar_t* excess) {
    return kCounted + L" (" + name + L"\u304C\u5236\u9650\u3092 " + excess + L" \u8D85\u3048\u3066\u3044\u307E\u3059)";
  };
  const auto tip = [](const wchar_t* limit, const wchar_t* excess) {
    return std::wstring(L"\u5236\u9650 ") + limit + L" \u3092 " + excess + L" \u8D85\u3048\u3066\u3044\u307E\u3059";
  };
  const std::wstring linesTip = L"\u6539\u884C\u6587\u5B57\u306E\u6570\u306F\u300C\u884C\u6570-1\u300D\u3067\u3059";
  const std::wstring several = L"\u304C\u5236\u9650\u3092\u8D85\u3048\u3066\u3044\u307E\u3059)";
  struct Row {
    const char* name;
    const wchar_t* limits[3];  // characters, lines, bytes
    const wchar_t* text;       // "abcd": 4 characters, 4 bytes, 1 line; "\u3042\u3044": 2 and 4
    std::wstring status;
    std::wstring tips[3];
  };
  const Row rows[] = {
      {"CharactersUnder", {L"5", L"", L""}, L"abcd", kCounted, {L"", linesTip, L""}},
      {"CharactersAt", {L"4", L"", L""}, L"abcd", kCounted, {L"", linesTip, L""}},
      {"CharactersOver", {L"3", L"", L""}, L"abcd", overBy(characters, L"1"), {tip(L"3", L"1"), linesTip, L""}},
      {"BytesUnder", {L"", L"", L"5"}, L"\u3042\u3044", kCounted, {L"", linesTip, L""}},
      {"BytesAt", {L"", L"", L"4"}, L"\u3042\u3044", kCounted, {L"", linesTip, L""}},
      {"BytesOver", {L"", L"", L"2"}, L"\u3042\u3044", overBy(bytes, L"2"), {L"", linesTip, tip(L"2", L"2")}},
      {"LinesUnder", {L"", L"4", L""}, L"a\r\nb\r\nc", kCounted, {L"", linesTip, L""}},
      {"LinesAt", {L"", L"3", L""}, L"a\r\nb\r\nc", kCounted, {L"", linesTip, L""}},
      {"LinesOver", {L"", L"1", L""}, L"a\r\nb\r\nc", overBy(lines, L"2"),
       {L"", tip(L"1", L"2") + L"\n" + linesTip, L""}},
      // The limit as read, not as written; a fraction keeps its decimals.
      {"LimitWrittenLong", {L" +3.0 ", L"", L""}, L"abcd", overBy(characters, L"1"), {tip(L"3", L"1"), linesTip, L""}},
      {"FractionalLimit", {L"3.5", L"", L""}, L"abcd", overBy(characters, L"0.5"),
       {tip(L"3.5", L"0.5"), linesTip, L""}},
      {"Several", {L"1", L"", L"1"}, L"abcd", kCounted + L" (" + characters + L"\u30FB" + bytes + several,
       {tip(L"1", L"3"), linesTip, tip(L"1", L"3")}},
      {"AllThree", {L"1", L"0", L"1"}, L"ab", kCounted + L" (" + characters + L"\u30FB" + bytes + L"\u30FB" + lines + several,
       {tip(L"1", L"1"), tip(L"0", L"1") + L"\n" + linesTip, tip(L"1", L"1")}},
      // Back under every limit: the words go with the red.
      {"BackUnder", {L"10", L"10", L"10"}, L"ab", kCounted, {L"", linesTip, L""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (int slot = 0; slot < 3; ++slot) window_.SetLimit(slot, row.limits[slot]);
    // A key that leaves the text as it was counts nothing: the text changes twice.
    SetTextAndCount(L"");
    SetTextAndCount(row.text);
    EXPECT_EQ(Status(), row.status);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(window_.Panel().BoxTip(slot), row.tips[slot]) << "slot " << slot;
    // The status line shows its words whole.
    HWND status = window_.Panel().Status();
    SIZE extent{};
    {
      win::WindowDC dc(status);
      win::SelectGuard select(dc.Get(), reinterpret_cast<HFONT>(::SendMessageW(status, WM_GETFONT, 0, 0)));
      ::GetTextExtentPoint32W(dc.Get(), row.status.c_str(), static_cast<int>(row.status.size()), &extent);
    }
    RECT client{};
    ::GetClientRect(status, &client);
    EXPECT_LE(extent.cx, client.right);
  }
}

TEST_F(MainWindowTest, ClearEmptiesTextAndResultsWithoutCounting) {
  window_.SetLimit(app::kSlotCharacters, L"1");
  Type(L"abc");
  ASSERT_EQ(window_.Panel().BoxBackColor(app::kSlotCharacters), RGB(255, 0, 0));
  ::SendMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditClear, 0);
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(window_.txtW().Text(), L"");
  EXPECT_EQ(Counts(), L",,,,,");
  EXPECT_EQ(Status(), L"");
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotCharacters), ::GetSysColor(COLOR_WINDOW));
  // The next input finds the text changed and counts the empty text.
  testing_support::PressKey(Edit(), VK_LEFT);
  WaitForCount();
  EXPECT_EQ(Counts(), L"0,0,1,0,0,0");
}

TEST_F(MainWindowTest, LabelClickSelectsTheCount) {
  Type(L"hello");
  ::SendMessageW(window_.Panel().Hwnd(), WM_COMMAND,
                 MAKEWPARAM(app::ResultPanel::kLabelId + app::kSlotBytes, STN_CLICKED),
                 reinterpret_cast<LPARAM>(window_.Panel().Label(app::kSlotBytes)));
  ASSERT_TRUE(WaitForPostedMessages());
  HWND box = window_.Panel().Box(app::kSlotBytes);
  EXPECT_EQ(::GetFocus(), box);
  DWORD start = 0, end = 0;
  ::SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 1u);
  EXPECT_EQ(window_.Panel().BoxBackColor(app::kSlotBytes), RGB(170, 255, 255));
  EXPECT_EQ(window_.Panel().CaptionColor(window_.Panel().Label(app::kSlotBytes)), RGB(0, 0, 255));
}

TEST_F(MainWindowTest, ComingBackReturnsTheFocusWhereItWas) {
  // The text area has the focus at first.
  ::SendMessageW(window_.Hwnd(), WM_SETFOCUS, 0, 0);
  EXPECT_EQ(::GetFocus(), Edit());
  HWND box = window_.Panel().Box(app::kSlotLines);
  ::SetFocus(box);
  ::SendMessageW(window_.Hwnd(), WM_ACTIVATE, WA_INACTIVE, 0);
  ::SetFocus(window_.Hwnd());  // what activating the window again does
  ASSERT_TRUE(WaitForPostedMessages());
  EXPECT_EQ(::GetFocus(), box);
}

TEST_F(MainWindowTest, WindowLowerThanThePanelKeepsTheTextAreaSize) {
  RECT before{};
  ::GetWindowRect(window_.txtW().Hwnd(), &before);
  ::SetWindowPos(window_.Hwnd(), nullptr, 0, 0, 300, 80, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
  RECT low{};
  ::GetWindowRect(window_.txtW().Hwnd(), &low);
  EXPECT_EQ(low.bottom - low.top, before.bottom - before.top);
  ::SetWindowPos(window_.Hwnd(), nullptr, 0, 0, 600, 400, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
  RECT client{}, big{};
  ::GetClientRect(window_.Hwnd(), &client);
  ::GetWindowRect(window_.txtW().Hwnd(), &big);
  EXPECT_EQ(big.right - big.left, client.right);
  EXPECT_EQ(big.bottom - big.top, client.bottom - window_.Panel().HeightPixels());
}

// After every size change the edit window's whole client area shows what the edit window
// paints: white where there is no text (where the old scroll bars stood too, and at the new
// edges), the text where it is, and the scroll bars at their new places.
TEST_F(MainWindowTest, ResizingRepaintsTheWholeTextArea) {
  SetTextAndCount(L"\u65E5\u672C\u8A9E abc\r\nline two");
  ::SetWindowPos(window_.Hwnd(), nullptr, 0, 0, 500, 360, SWP_NOZORDER);
  ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
  struct Step {
    const char* what;
    int width, height;
  };
  for (const Step step : {Step{"grown", 820, 640}, Step{"shrunk", 420, 300}, Step{"grown again", 760, 560}}) {
    SCOPED_TRACE(step.what);
    const EditPlace before = PlaceOf(Edit());
    ::SetWindowPos(window_.Hwnd(), nullptr, 0, 0, step.width, step.height, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_TRUE(WaitForPainted(window_.Hwnd()));
    const EditPlace after = PlaceOf(Edit());
    ASSERT_NE(after.client.right - after.client.left, before.client.right - before.client.left);
    const ScreenPicture screen(after.window);
    const RECT& c = after.client;
    const LONG midX = (c.left + c.right) / 2, midY = (c.top + c.bottom) / 2;
    std::vector<POINT> blank = {{c.right - 1, midY}, {midX, c.bottom - 1}, {c.right - 1, c.bottom - 1}};
    // Where the old vertical and horizontal scroll bars stood, when that is inside the new area.
    const POINT oldBars[] = {{(before.client.right + before.window.right) / 2, midY},
                             {midX, (before.client.bottom + before.window.bottom) / 2}};
    for (const POINT p : oldBars) {
      if (p.x < c.right && p.y < c.bottom) blank.push_back(p);
    }
    for (const POINT p : blank) {
      EXPECT_EQ(screen.At(p), 0xFFFFFFu) << "at " << p.x - c.left << "," << p.y - c.top << " of the client area";
    }
    // The first line's text still shows, and the new vertical scroll bar is drawn at the new edge.
    EXPECT_TRUE(screen.AnyInk({c.left, c.top, c.left + 120, c.top + 12}));
    EXPECT_TRUE(screen.AnyInk({c.right, midY - 4, after.window.right - 2, midY + 4}));
  }
}

TEST_F(MainWindowTest, LongTextsCountWhole) {
  // Two million units on ten lines: the count must see every unit.
  std::wstring text;
  for (int line = 0; line < 10; ++line) {
    if (line > 0) text += L"\r\n";
    text += std::wstring(200000, L'\u3042');
  }
  SetTextAndCount(text);
  EXPECT_EQ(Box(app::kSlotLines), L"10");
  EXPECT_EQ(Box(app::kSlotCharacters), L"2000000");
  EXPECT_EQ(Box(app::kSlotBytes), L"4000000");
  EXPECT_EQ(window_.txtW().Text().size(), text.size());
}

}  // namespace
}  // namespace countora_test
