// The options dialog opened by the real menu command and worked from inside its modal loop:
// how it opens, apply, OK, cancel after apply, Esc and the close box, typing and pasting into
// a limit box, a size that is not in the list, and the limit colours at apply.
#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accessible_names.h"
#include "app/menu_ids.h"
#include "settings/options_dialog.h"
#include "digit_watch.h"
#include "settings_fixture.h"
#include "system_input.h"
#include "win/clipboard.h"
#include "win/combo_box.h"
#include "win/gdi.h"

namespace countora_test {
namespace {

using file_testing::FindDialog;
using file_testing::ModalDriver;
using file_testing::PressButton;
using settings::frmOption;
using testing_support::RunsInOwnFolder;
using Step = ModalDriver::Step;

const std::wstring kCaption = L"Countora \u30AA\u30D7\u30B7\u30E7\u30F3";  // "Countora オプション"
constexpr COLORREF kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0);
constexpr COLORREF kCyan = RGB(170, 255, 255), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);

Step Act(std::function<void()> action) {
  return [action] {
    action();
    return true;
  };
}
Step Until(std::function<bool()> condition) { return condition; }

// The colours the dialog gives a control to paint with: text and background.
struct Paint {
  COLORREF text;
  COLORREF back;
};
Paint PaintOf(HWND dialog, HWND control, UINT message) {
  const win::MemoryDC memory(nullptr);
  HDC dc = memory.Get();
  ::SetTextColor(dc, RGB(1, 2, 3));
  ::SetBkColor(dc, RGB(1, 2, 3));
  ::SendMessageW(dialog, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  return Paint{::GetTextColor(dc), ::GetBkColor(dc)};
}

std::wstring SelectedSize(HWND list) {
  const win::ComboBox sizes(list);
  const int index = sizes.Selection();
  return index < 0 ? L"(none)" : sizes.ItemText(index);
}

class OptionsDialogTest : public SettingsFileTest {
 protected:
  HWND Item(int id) const { return ::GetDlgItem(dialog_, id); }
  HWND Box(int slot) const { return Item(frmOption::kLimitBoxId + slot); }
  HWND Label(int slot) const { return Item(frmOption::kLimitLabelId + slot); }
  HWND SizeList() const { return Item(frmOption::kSizeListId); }

  // Opens the dialog with the Option menu's command and works it with `steps`, which end by
  // closing it.
  void RunDialog(std::vector<Step> steps) {
    steps.insert(steps.begin(), Until([this] { return (dialog_ = FindDialog(kCaption)) != nullptr; }));
    steps.push_back(Until([this] { return !::IsWindow(dialog_); }));
    ModalDriver driver(std::move(steps));
    ::PostMessageW(window_->Hwnd(), WM_COMMAND, app::kOptionItemBase + app::kOptionSettings, 0);
    ASSERT_TRUE(testing_support::WaitFor([&] { return driver.Done() || driver.TimedOut(); },
                                         "the options dialog's steps", 40000));
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_TRUE(driver.Unexpected().empty()) << testing::PrintToString(driver.Unexpected());
    // Back from the modal loop: the main window takes input again.
    EXPECT_TRUE(::IsWindowEnabled(window_->Hwnd()));
  }
  // A user's click on a limit label, then waits until its box has the focus.
  std::vector<Step> ClickLabel(int slot) {
    return {Act([=] { testing_support::Click(Label(slot), 2, 2); }), Until([=] { return ::GetFocus() == Box(slot); })};
  }
  void SetCountedText(const std::wstring& text) {
    window_->txtW().SetText(text);
    testing_support::PressKey(window_->txtW().hText(), VK_RIGHT);
    ASSERT_TRUE(testing_support::WaitFor([&] { return window_->txtW().Text() == text && window_->txtW().TextIsCounted(); }, "the recount"));
  }

  RECT RectInDialog(HWND control) const {
    RECT r{};
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The first row of the etched line's shadow down the dialog's left margin, or -1.
  int EtchedLineTop() const {
    RECT client{};
    ::GetClientRect(dialog_, &client);
    const win::WindowDC dc(dialog_);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    for (int y = 0; y < client.bottom; ++y) {
      if (::GetPixel(dc.Get(), 2, y) == shadow) return y;
    }
    return -1;
  }

  HWND dialog_ = nullptr;
};

TEST_F(OptionsDialogTest, OpensAsLaidOutWithTheMainWindowsValues) {
  if (!RunsInOwnFolder()) return;
  Start(std::nullopt);
  window_->SetLimit(1, L"25");  // the dialog shows the live limits, not the file's
  RunDialog({
      // The etched line above the buttons has been painted.
      Until([&] { return EtchedLineTop() >= 0; }),
      Act([&] {
        RECT outer{}, main{}, client{};
        ::GetWindowRect(dialog_, &outer);
        ::GetWindowRect(window_->Hwnd(), &main);
        ::GetClientRect(dialog_, &client);
        // A client area of 5655 x 2775 twips at 96 dots per inch, and the frame round it;
        // centred on the main window.
        EXPECT_EQ(client.right, 377);
        EXPECT_EQ(client.bottom, 185);
        EXPECT_GT(outer.bottom - outer.top, client.bottom) << "the caption comes on top";
        EXPECT_LE(std::abs((outer.left + outer.right) - (main.left + main.right)), 1);
        EXPECT_LE(std::abs((outer.top + outer.bottom) - (main.top + main.bottom)), 1);
        const LONG style = ::GetWindowLongW(dialog_, GWL_STYLE);
        const LONG exStyle = ::GetWindowLongW(dialog_, GWL_EXSTYLE);
        EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
        EXPECT_NE(style & WS_SYSMENU, 0);
        EXPECT_NE(exStyle & WS_EX_TOPMOST, 0) << "topmost although the main window is not";
        EXPECT_EQ(::GetWindowLongW(window_->Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
        EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0) << "no taskbar button";
        EXPECT_EQ(::GetWindow(dialog_, GW_OWNER), window_->Hwnd());
        EXPECT_FALSE(::IsWindowEnabled(window_->Hwnd())) << "modal";
        EXPECT_EQ(::SendMessageW(dialog_, WM_GETICON, ICON_BIG, 0),
                  static_cast<LRESULT>(::GetClassLongPtrW(window_->Hwnd(), GCLP_HICON)));

        // The size list: the eleven sizes, the present one selected, with the focus.
        ASSERT_EQ(win::ComboBox(SizeList()).Count(), 11);
        EXPECT_EQ(SelectedSize(SizeList()), L"9");
        EXPECT_EQ(::GetFocus(), SizeList());
        EXPECT_EQ(PaintOf(dialog_, Item(frmOption::kSizeLabelId), WM_CTLCOLORSTATIC).text, kBlue);
        EXPECT_EQ(testing_support::WindowText(Item(frmOption::kSizeLabelId)),
                  L"\u30D5\u30A9\u30F3\u30C8\u30B5\u30A4\u30BA");  // "フォントサイズ"

        // Three digits-only limit boxes with the main window's limits.
        for (int slot = 0; slot < 3; ++slot) {
          SCOPED_TRACE(slot);
          EXPECT_NE(::GetWindowLongW(Box(slot), GWL_STYLE) & ES_NUMBER, 0);
          EXPECT_EQ(testing_support::WindowText(Box(slot)), slot == 1 ? L"25" : L"");
          EXPECT_EQ(PaintOf(dialog_, Label(slot), WM_CTLCOLORSTATIC).text, kBlack);
          EXPECT_EQ(PaintOf(dialog_, Box(slot), WM_CTLCOLOREDIT).back, kWhite);
        }

        // The group frame "超過警告" in the default GUI font, round the three rows.
        HWND frame = ::FindWindowExW(dialog_, nullptr, L"Button", L"\u8D85\u904E\u8B66\u544A");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(::GetWindowLongW(frame, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
        EXPECT_NE(::GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(::SendMessageW(frame, WM_GETFONT, 0, 0)), ::GetStockObject(DEFAULT_GUI_FONT));
        RECT frameRect{}, box0{};
        ::GetWindowRect(frame, &frameRect);
        ::GetWindowRect(Box(0), &box0);
        EXPECT_EQ(box0.top - frameRect.top, 18);
        EXPECT_EQ(frameRect.bottom - frameRect.top, 5 * (box0.bottom - box0.top));

        // OK, 適用, キャンセル placed from the bottom-right corner, 1095 x 320 twips each.
        const int ids[] = {IDOK, frmOption::kApplyId, IDCANCEL};
        const int fromRight[] = {240, 160, 80};
        for (int i = 0; i < 3; ++i) {
          RECT r{};
          ::GetWindowRect(Item(ids[i]), &r);
          ::MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&r), 2);
          EXPECT_EQ(r.left, client.right - fromRight[i]) << i;
          EXPECT_EQ(r.top, client.bottom - 27) << i;
          EXPECT_EQ(r.right - r.left, 73) << i;
          EXPECT_EQ(r.bottom - r.top, 21) << i;
        }
        EXPECT_EQ(testing_support::WindowText(Item(frmOption::kApplyId)), L"\u9069\u7528");  // "適用"

        // Every control lies inside the client area, and the frame and the etched line end
        // above the buttons: nothing runs under another.
        for (HWND child = ::GetWindow(dialog_, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
          if (child == SizeList()) continue;  // a drop-down list's window includes its closed-up list
          const RECT r = RectInDialog(child);
          SCOPED_TRACE(testing_support::WindowText(child));
          EXPECT_GE(r.left, 0);
          EXPECT_GE(r.top, 0);
          EXPECT_LE(r.right, client.right);
          EXPECT_LE(r.bottom, client.bottom);
        }
        const RECT sizeBox = RectInDialog(SizeList());
        EXPECT_GE(sizeBox.left, 0);
        EXPECT_GE(sizeBox.top, 0);
        EXPECT_LE(sizeBox.right, client.right);
        const int buttonsTop = RectInDialog(Item(IDOK)).top;
        EXPECT_LT(RectInDialog(frame).bottom, buttonsTop);
        const int lineTop = EtchedLineTop();
        EXPECT_LT(lineTop, buttonsTop);
        for (int slot = 0; slot < 3; ++slot) EXPECT_GT(lineTop, RectInDialog(Box(slot)).bottom) << slot;

        // Tooltips on the size list and the three boxes.
        HWND tips = nullptr;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hwnd, LPARAM found) -> BOOL {
              wchar_t name[32] = {};
              ::GetClassNameW(hwnd, name, 32);
              if (std::wstring(name) != TOOLTIPS_CLASSW || ::GetWindow(hwnd, GW_OWNER) != FindDialog(kCaption)) return TRUE;
              *reinterpret_cast<HWND*>(found) = hwnd;
              return FALSE;
            },
            reinterpret_cast<LPARAM>(&tips));
        ASSERT_NE(tips, nullptr);
        const std::pair<HWND, std::wstring> expectedTips[] = {
            {SizeList(), L"\u30D5\u30A9\u30F3\u30C8\u30B5\u30A4\u30BA\u306E\u5909\u66F4"},
            {Box(0), L"\u3053\u3053\u3067\u6307\u5B9A\u3057\u305F\u6587\u5B57\u6570\u3092\u8D85\u3048\u308B"
                     L"\u3068\u8B66\u544A\u3057\u307E\u3059"},
            {Box(2), L"\u3053\u3053\u3067\u6307\u5B9A\u3057\u305F\u30D0\u30A4\u30C8\u6570\u3092\u8D85\u3048"
                     L"\u308B\u3068\u8B66\u544A\u3057\u307E\u3059"},
            {Box(1), L"\u3053\u3053\u3067\u6307\u5B9A\u3057\u305F\u884C\u6570\u3092\u8D85\u3048\u308B\u3068"
                     L"\u8B66\u544A\u3057\u307E\u3059"},
        };
        for (const auto& [control, tip] : expectedTips) {
          wchar_t text[128] = {};
          TOOLINFOW info{};
          info.cbSize = sizeof info;
          info.hwnd = dialog_;
          info.uId = reinterpret_cast<UINT_PTR>(control);
          info.lpszText = text;
          ::SendMessageW(tips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&info));
          EXPECT_EQ(std::wstring(text), tip);
        }
      }),
      // Esc cancels.
      Act([&] { testing_support::PressKey(::GetFocus(), VK_ESCAPE); }),
  });
  EXPECT_EQ(window_->Limit(1), L"25");
  EXPECT_FALSE(FileExists()) << "nothing written";
}

TEST_F(OptionsDialogTest, ApplyTakesEffectAtOnceAndCancelKeepsIt) {
  if (!RunsInOwnFolder()) return;
  Start(std::nullopt);
  SetCountedText(L"abcd\r\nef");  // 6 characters, 6 bytes, 2 lines
  ASSERT_EQ(window_->Panel().BoxBackColor(0), ::GetSysColor(COLOR_WINDOW));

  std::vector<Step> steps = {
      // Down three times in the focused list: 9, 10, 11, 12.
      Act([&] {
        for (int i = 0; i < 3; ++i) testing_support::PressKey(SizeList(), VK_DOWN);
      }),
      Until([&] { return SelectedSize(SizeList()) == L"12"; }),
  };
  for (auto& step : ClickLabel(0)) steps.push_back(step);
  steps.push_back(Act([&] {
    // The label click focuses the box: focus colours on it, off the size list's label.
    EXPECT_EQ(PaintOf(dialog_, Label(0), WM_CTLCOLORSTATIC).text, kBlue);
    EXPECT_EQ(PaintOf(dialog_, Box(0), WM_CTLCOLOREDIT).back, kCyan);
    EXPECT_EQ(PaintOf(dialog_, Item(frmOption::kSizeLabelId), WM_CTLCOLORSTATIC).text, kBlack);
    testing_support::TypeText(Box(0), L"5");
  }));
  for (auto& step : ClickLabel(2)) steps.push_back(step);
  steps.push_back(Act([&] {
    EXPECT_EQ(PaintOf(dialog_, Label(0), WM_CTLCOLORSTATIC).text, kBlack);
    EXPECT_EQ(PaintOf(dialog_, Box(0), WM_CTLCOLOREDIT).back, kWhite);
    testing_support::TypeText(Box(2), L"100");
  }));
  steps.push_back(Until([&] { return testing_support::WindowText(Box(2)) == L"100"; }));
  steps.push_back(Act([&] {
    PressButton(dialog_, frmOption::kApplyId);
    // Applied, and the dialog stays open.
    EXPECT_TRUE(::IsWindowVisible(dialog_));
    EXPECT_EQ(window_->txtW().FontSize(), 12.0f);
    EXPECT_EQ(window_->Limit(0), L"5");
    EXPECT_EQ(window_->Limit(2), L"100");
    EXPECT_EQ(window_->Limit(1), L"");
    // The counts shown are judged at once: 6 characters over 5, without typing.
    EXPECT_EQ(window_->Panel().BoxBackColor(0), kRed);
    EXPECT_EQ(window_->Panel().BoxBackColor(2), ::GetSysColor(COLOR_WINDOW));
    // And in words: the finished count's status names the count over.
    EXPECT_EQ(testing_support::WindowText(window_->Panel().Status()),
              L"\u30AB\u30A6\u30F3\u30C8\u5B8C\u4E86 (\u6587\u5B57\u6570\u304C\u5236\u9650\u3092 1 "
              L"\u8D85\u3048\u3066\u3044\u307E\u3059)");
    EXPECT_EQ(window_->txtW().Text(), L"abcd\r\nef");
    EXPECT_TRUE(window_->txtW().TextIsCounted());
    EXPECT_EQ(FileText(), "[Countora]\r\nFontSize=12\r\nAlertM=5\r\nAlertB=100\r\nAlertL=\r\n");
  }));
  steps.push_back(Act([&] { PressButton(dialog_, IDCANCEL); }));
  RunDialog(std::move(steps));

  // Cancel after apply keeps what was applied, in the window and in the file.
  EXPECT_EQ(window_->txtW().FontSize(), 12.0f);
  EXPECT_EQ(window_->Limit(0), L"5");
  EXPECT_EQ(FileText(), "[Countora]\r\nFontSize=12\r\nAlertM=5\r\nAlertB=100\r\nAlertL=\r\n");

  // Opened again it shows the applied values; emptying a box and Enter (OK) removes the limit.
  steps = {Act([&] {
    EXPECT_EQ(SelectedSize(SizeList()), L"12");
    EXPECT_EQ(testing_support::WindowText(Box(0)), L"5");
    EXPECT_EQ(testing_support::WindowText(Box(2)), L"100");
  })};
  for (auto& step : ClickLabel(0)) steps.push_back(step);
  steps.push_back(Act([&] { testing_support::PressKey(Box(0), VK_DELETE); }));
  steps.push_back(Until([&] { return testing_support::WindowText(Box(0)).empty(); }));
  steps.push_back(Act([&] { testing_support::PressKey(Box(0), VK_RETURN); }));
  RunDialog(std::move(steps));
  EXPECT_EQ(window_->Limit(0), L"");
  EXPECT_EQ(window_->Panel().BoxBackColor(0), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(FileText(), "[Countora]\r\nFontSize=12\r\nAlertM=\r\nAlertB=100\r\nAlertL=\r\n");
}

TEST_F(OptionsDialogTest, LimitBoxesRefuseTypedLettersButKeepPastedOnes) {
  if (!RunsInOwnFolder()) return;
  Start(std::nullopt);
  std::vector<Step> steps = ClickLabel(0);
  steps.push_back(Act([&] { testing_support::TypeText(Box(0), L"a1b2"); }));
  steps.push_back(Until([&] { return testing_support::WindowText(Box(0)) == L"12"; }));
  steps.push_back(Act([&] {
    // A pasted text goes in as it is.
    {
      const win::ClipboardGuard clipboard(dialog_);
      ASSERT_TRUE(clipboard.IsOpen());
      ::EmptyClipboard();
      const wchar_t pasted[] = L"x5";
      win::GlobalMemory memory(GMEM_MOVEABLE, sizeof pasted);
      {
        const win::GlobalLockGuard lock(memory.Get());
        ASSERT_NE(lock.Get(), nullptr);
        std::memcpy(lock.Get(), pasted, sizeof pasted);
      }
      if (::SetClipboardData(CF_UNICODETEXT, memory.Get()) != nullptr) static_cast<void>(memory.Release());
    }
    ::SendMessageW(Box(0), EM_SETSEL, 2, 2);
    ::SendMessageW(Box(0), WM_PASTE, 0, 0);
  }));
  steps.push_back(Until([&] { return testing_support::WindowText(Box(0)) == L"12x5"; }));
  steps.push_back(Act([&] { PressButton(dialog_, IDOK); }));
  RunDialog(std::move(steps));
  EXPECT_EQ(window_->Limit(0), L"12x5");
  EXPECT_NE(FileText().find("AlertM=12x5\r\n"), std::string::npos) << FileText();
}

TEST_F(OptionsDialogTest, ASizeNotInTheListSelectsNoneAndApplyLeavesTheSize) {
  if (!RunsInOwnFolder()) return;
  Start("[Countora]\r\nFontSize=13\r\nAlertL=2\r\n");
  ASSERT_EQ(window_->txtW().FontSize(), 13.0f);
  RunDialog({
      Act([&] {
        EXPECT_EQ(SelectedSize(SizeList()), L"(none)");
        EXPECT_EQ(testing_support::WindowText(Box(1)), L"2");
        PressButton(dialog_, IDOK);
      }),
  });
  EXPECT_EQ(window_->txtW().FontSize(), 13.0f);
  EXPECT_EQ(FileText(), "[Countora]\r\nFontSize=13\r\nAlertL=2\r\nAlertM=\r\nAlertB=\r\n");
}

TEST_F(OptionsDialogTest, TheCloseBoxCancels) {
  if (!RunsInOwnFolder()) return;
  Start(std::nullopt);
  std::vector<Step> steps = ClickLabel(1);
  steps.push_back(Act([&] { testing_support::TypeText(Box(1), L"7"); }));
  steps.push_back(Until([&] { return testing_support::WindowText(Box(1)) == L"7"; }));
  steps.push_back(Act([&] { ::PostMessageW(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0); }));
  RunDialog(std::move(steps));
  EXPECT_EQ(window_->Limit(1), L"");
  EXPECT_FALSE(FileExists()) << "nothing written";
}

// The dialog opened from the menu by the keyboard (Alt+O, S) and a digit typed right after,
// before the dialog could be drawn: the digit reaches the size list, which has the focus, with
// the dialog on screen and active; the text never sees it.
TEST_F(OptionsDialogTest, AKeyTypedRightAfterOpeningReachesTheSizeList) {
  if (!RunsInOwnFolder()) return;
  Start(std::nullopt);
  SetCountedText(L"abc");
  HWND text = window_->txtW().hText();
  ::SetForegroundWindow(window_->Hwnd());
  ::SetFocus(text);
  ASSERT_TRUE(testing_support::WaitFor(
      [&] { return ::GetForegroundWindow() == window_->Hwnd() && ::GetFocus() == text; }, "the focus on the text"));
  HWND list = nullptr;
  bool active = false, focusInList = false;
  ModalDriver driver({Until([this] { return (dialog_ = FindDialog(kCaption)) != nullptr; }),
                      Until([this] { return SelectedSize(SizeList()) == L"20"; }),  // the first size with a 2
                      Act([&] {
                        active = ::GetForegroundWindow() == dialog_ && ::GetActiveWindow() == dialog_ &&
                                 ::IsWindowVisible(dialog_);
                        list = SizeList();
                        focusInList = ::GetFocus() == list;
                        PressButton(dialog_, IDCANCEL);
                      }),
                      Until([this] { return !::IsWindow(dialog_); })});
  testing_support::DigitWatch watch;
  testing_support::PressOnKeyboard('O', /*shift=*/false, /*control=*/false, /*alt=*/true);
  testing_support::PressOnKeyboard('S');
  testing_support::PressOnKeyboard('2');
  ASSERT_TRUE(testing_support::WaitFor([&] { return driver.Done() || driver.TimedOut(); },
                                       "the options dialog to take the key", 40000));
  EXPECT_TRUE(driver.Done()) << "the digit never reached the size list";
  EXPECT_TRUE(driver.Unexpected().empty()) << testing::PrintToString(driver.Unexpected());
  EXPECT_TRUE(active);
  EXPECT_TRUE(focusInList);
  ASSERT_EQ(watch.digits.size(), 1U);
  EXPECT_EQ(watch.digits[0].target, list);
  EXPECT_TRUE(watch.digits[0].onScreen) << "the digit went to the dialog before it was on screen";
  EXPECT_TRUE(watch.digits[0].active) << "the digit went to the dialog while another window was active";
  EXPECT_EQ(window_->txtW().Text(), L"abc");
}

// Names for a screen reader: the size list and the limit boxes by their labels, the buttons by
// their captions, none empty, no two alike.
TEST_F(OptionsDialogTest, EveryReachableControlHasItsOwnName) {
  if (!RunsInOwnFolder()) return;
  Start(std::nullopt);
  std::vector<Step> steps;
  steps.push_back(Act([&] {
    testing_support::ExpectEveryControlNamed(dialog_, "options dialog");
    EXPECT_EQ(testing_support::ReachableControls(dialog_).size(), 1u + 3u + 3u);
    PressButton(dialog_, IDCANCEL);
  }));
  RunDialog(std::move(steps));
}

}  // namespace
}  // namespace countora_test
