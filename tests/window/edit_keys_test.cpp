// Every way to edit the text from the keyboard, on the real main window: the keys, and the edit
// window's own context menu opened with Shift+F10. Each key goes in as Windows delivers it:
// the key down (and the character the keyboard layout makes of it), then the edit window's
// paint, then the key up. After each one the 文字数 box counts the text as it now stands, and
// once the user pauses text.kept holds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "core/kept_text.h"
#include "desktop_test_support.h"
#include "file_test_support.h"
#include "own_folder.h"
#include "settings/settings_folder.h"
#include "win/subclass.h"
#include "window_test_support.h"

namespace countora_test {
namespace {

using testing_support::WaitFor;
using testing_support::WindowText;

constexpr wchar_t kCounted[] = L"\u30AB\u30A6\u30F3\u30C8\u5B8C\u4E86";  // カウント完了

// A row's expected text for a key whose edit is the edit window's own choice: the counts and
// the kept text must follow whatever it made.
constexpr wchar_t kAsTheEditLeavesIt[] = L"<as the edit window leaves it>";

// One key of a row, with the modifiers held around it.
struct Key {
  UINT vk;
  bool shift = false;
  bool control = false;
};

// What a row does: keys, then an item of the edit window's context menu.
struct Row {
  const char* name;
  std::wstring text;  // the text before the row
  DWORD anchor;       // the selection before the row: the caret at `caret`
  DWORD caret;
  std::wstring clipboard;       // put on the clipboard first, when not empty
  std::vector<Key> keys;        // pressed in turn
  UINT menuItem;                // then the context-menu item that sends this, when not 0
  std::wstring expected;        // the text after the row, or kAsTheEditLeavesIt
};

LPARAM KeyLParam(UINT vk, bool up) {
  const UINT scan = ::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  LPARAM l = 1 | (static_cast<LPARAM>(scan) << 16);
  if (up) l |= (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
  return l;
}

// The thread's key state, as the system sets it when it takes a key from the queue.
void HoldKey(UINT vk, bool down) {
  BYTE state[256] = {};
  ::GetKeyboardState(state);
  state[vk] = down ? 0x80 : 0;
  if (vk == VK_SHIFT) state[VK_LSHIFT] = state[vk];
  if (vk == VK_CONTROL) state[VK_LCONTROL] = state[vk];
  ::SetKeyboardState(state);
}

// Runs the messages posted to `hwnd` (the characters TranslateMessage made), as the message
// loop takes them before any paint.
void RunPosted(HWND hwnd) {
  MSG msg;
  while (::PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// F10 is the one key that comes as a system key without Alt.
UINT KeyMessage(UINT vk, bool up) {
  if (vk == VK_F10) return up ? WM_SYSKEYUP : WM_SYSKEYDOWN;
  return up ? WM_KEYUP : WM_KEYDOWN;
}

// One key in Windows' order: down (translated to its character, if the layout makes one), the
// character, the paint of what changed, then up.
void KeyDown(HWND edit, UINT vk) {
  HoldKey(vk, true);
  MSG down{edit, KeyMessage(vk, false), vk, KeyLParam(vk, false), ::GetTickCount(), {}};
  ::TranslateMessage(&down);
  ::DispatchMessageW(&down);
  RunPosted(edit);
  ::UpdateWindow(edit);
}

void KeyUp(HWND edit, UINT vk) {
  HoldKey(vk, false);
  MSG up{edit, KeyMessage(vk, true), vk, KeyLParam(vk, true), ::GetTickCount(), {}};
  ::TranslateMessage(&up);
  ::DispatchMessageW(&up);
  RunPosted(edit);
}

void Press(HWND edit, const Key& key) {
  if (key.control) KeyDown(edit, VK_CONTROL);
  if (key.shift) KeyDown(edit, VK_SHIFT);
  KeyDown(edit, key.vk);
  KeyUp(edit, key.vk);
  if (key.shift) KeyUp(edit, VK_SHIFT);
  if (key.control) KeyUp(edit, VK_CONTROL);
}

// The mnemonic of the item of `menu` that sends `command` ("Cu&t" gives 't'), or 0; `items`
// gets every item's text. The edit window's menu is in the system's language ("切り取り(&T)"
// under Japanese Windows), and its items' commands are the messages they send.
wchar_t MnemonicOf(HMENU menu, UINT command, std::wstring& items) {
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    const std::wstring item = text;
    items += item + L" | ";
    if (::GetMenuItemID(menu, i) != command) continue;
    const std::size_t amp = item.find(L'&');
    return amp != std::wstring::npos && amp + 1 < item.size() ? item[amp + 1] : 0;
  }
  return 0;
}

class EditKeysTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (window_ != nullptr && ::IsWindow(window_->Hwnd())) {
      HWND hwnd = window_->Hwnd();
      ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
      EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwnd); }, "the main window to close"));
    }
  }
  void Start() {
    window_ = std::make_unique<app::MainWindow>();
    app::MainWindow::StartOptions options;
    options.quitOnClose = false;
    ASSERT_TRUE(window_->Create(options));
    window_->Show(SW_SHOWNORMAL);
    ASSERT_TRUE(testing_support::WaitForPainted(window_->Hwnd()));
  }
  HWND Edit() { return window_->txtW().hText(); }
  std::wstring Text() { return window_->txtW().Text(); }
  std::wstring KeptOnDisk() {
    std::string bytes;
    if (!file_testing::ReadBytes(keptPath_, bytes)) return L"<none>";
    const core::KeptFile file = core::ParseKeptFile(bytes);
    if (file.verdict != core::KeptVerdict::Whole) return L"<not whole>";
    return std::wstring(file.text.begin(), file.text.end());
  }
  // Opens the edit window's context menu with Shift+F10 (Wine makes no menu of the menu key)
  // and chooses the item by its mnemonic, as a user does: the menu opens in F10's key-down,
  // the key-ups of F10 and Shift go to the menu's loop, then the mnemonic's key. The edit
  // window's menu sends no WM_INITMENUPOPUP; its first WM_ENTERIDLE names the menu's window.
  void ChooseFromContextMenu(UINT command) {
    bool idle = false;
    bool found = false;
    std::wstring items;
    win::Subclass watch;
    ASSERT_TRUE(watch.Attach(Edit(), [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !idle) {
        idle = true;
        const auto menu = reinterpret_cast<HMENU>(
            ::SendMessageW(reinterpret_cast<HWND>(lParam), MN_GETHMENU, 0, 0));
        const wchar_t mnemonic = MnemonicOf(menu, command, items);
        found = mnemonic != 0;
        HoldKey(VK_F10, false);
        HoldKey(VK_SHIFT, false);
        ::PostMessageW(hwnd, WM_SYSKEYUP, VK_F10, KeyLParam(VK_F10, true));
        ::PostMessageW(hwnd, WM_KEYUP, VK_SHIFT, KeyLParam(VK_SHIFT, true));
        // A menu without the item is closed, so the test goes on to fail.
        const UINT vk = found ? LOBYTE(::VkKeyScanW(mnemonic)) : VK_ESCAPE;
        ::PostMessageW(hwnd, WM_KEYDOWN, vk, KeyLParam(vk, false));
        ::PostMessageW(hwnd, WM_KEYUP, vk, KeyLParam(vk, true));
      }
      return watch.CallPrevious(hwnd, message, wParam, lParam);
    }));
    KeyDown(Edit(), VK_SHIFT);
    KeyDown(Edit(), VK_F10);
    RunPosted(Edit());
    EXPECT_TRUE(idle) << "the context menu opened";
    EXPECT_TRUE(found) << "the context menu had the item; it had " << items;
  }

  std::unique_ptr<app::MainWindow> window_;
  const std::wstring keptPath_ = settings::ProgramFolder() + L"\\text.kept";
};

// The 文字数 box by the default options: every character but the line breaks.
std::wstring CharactersOf(const std::wstring& text) {
  std::size_t breaks = 0;
  for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2)) ++breaks;
  return std::to_wstring(text.size() - 2 * breaks);
}

TEST_F(EditKeysTest, EveryEditKeyRecountsAndKeepsTheText) {
  if (!testing_support::RunsInOwnFolder()) return;
  const std::wstring kPhrase = L"\u6587\u5B57\u6570\u3092\u6570\u3048\u308B";  // 文字数を数える
  const Row rows[] = {
      {"Delete", kPhrase, 0, 0, L"", {{VK_DELETE}, {VK_DELETE}, {VK_DELETE}}, 0,
       L"\u3092\u6570\u3048\u308B"},
      {"DeleteOnSelection", L"abcdef", 1, 4, L"", {{VK_DELETE}}, 0, L"aef"},
      {"ShiftDelete", L"abcdefg", 2, 5, L"", {{VK_DELETE, true}}, 0, L"abfg"},
      {"ControlX", L"abcdefgh", 0, 3, L"", {{'X', false, true}}, 0, L"defgh"},
      {"ControlV", L"ab", 1, 1, L"\u8CBC\u308B", {{'V', false, true}}, 0, L"a\u8CBC\u308Bb"},
      {"ControlZ", L"abcde", 5, 5, L"", {{'F'}, {'Z', false, true}}, 0, L"abcde"},
      {"BackSpace", L"abcdefghij", 10, 10, L"", {{VK_BACK}, {VK_BACK}}, 0, L"abcdefgh"},
      // Wine's edit window leaves the word (the character 0x7F is not typed); Windows' may not.
      {"ControlBackSpace", L"one two three", 13, 13, L"", {{'S'}, {VK_BACK, false, true}}, 0, kAsTheEditLeavesIt},
      {"Enter", L"onetwo", 3, 3, L"", {{VK_RETURN}}, 0, L"one\r\ntwo"},
      {"Tab", L"a", 1, 1, L"", {{VK_TAB}}, 0, L"a\t"},
      {"TypingOverASelection", L"0123456789", 2, 8, L"", {{'Q'}}, 0, L"01q89"},
      // The context menu's 削除, 切り取り, 貼り付け and 元に戻す.
      {"MenuDelete", L"uvwxyz", 1, 3, L"", {}, WM_CLEAR, L"uxyz"},
      {"MenuCut", L"klmnop", 0, 2, L"", {}, WM_CUT, L"mnop"},
      {"MenuPaste", L"xy", 2, 2, L"\u8CBC\u3063\u305F", {}, WM_PASTE, L"xy\u8CBC\u3063\u305F"},
      {"MenuUndo", L"rst", 3, 3, L"", {{'U'}, {'V'}}, EM_UNDO, L"rst"},
  };
  Start();
  ASSERT_TRUE(window_->KeepText());
  ::SetFocus(Edit());
  ASSERT_TRUE(WaitFor([this] { return ::GetFocus() == Edit(); }, "the focus in the text area"));
  std::wstring keptBefore = L"<none>";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    window_->txtW().SetText(row.text);
    testing_support::PressKey(Edit(), VK_RIGHT);  // the key-up recounts the text set
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    ::SendMessageW(Edit(), EM_SETSEL, row.anchor, row.caret);
    ASSERT_EQ(WindowText(window_->Panel().Box(app::kSlotCharacters)), CharactersOf(row.text));
    if (!row.clipboard.empty()) {
      ASSERT_TRUE(desktop_testing::PutClipboardText(row.clipboard));
    }

    for (const Key& key : row.keys) Press(Edit(), key);
    if (row.menuItem != 0) ChooseFromContextMenu(row.menuItem);
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    const std::wstring edited = Text();
    if (row.expected != kAsTheEditLeavesIt) {
      ASSERT_EQ(edited, row.expected);
    }
    EXPECT_EQ(WindowText(window_->Panel().Box(app::kSlotCharacters)), CharactersOf(edited));
    EXPECT_EQ(WindowText(window_->Panel().Status()), kCounted);
    // The row's text differs from the one before, so the file changes only by this row's edit.
    ASSERT_NE(edited, keptBefore);
    EXPECT_TRUE(WaitFor([&] { return KeptOnDisk() == edited; }, "text.kept to hold the edited text"));
    keptBefore = KeptOnDisk();
  }
}

}  // namespace
}  // namespace countora_test
