// The details window tests' fixture: the real main window with its details window, and what a
// user reads off it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <string_view>

#include "app/menu_ids.h"
#include "details/details_window.h"
#include "details/page_format_dialog.h"
#include "file_test_support.h"
#include "main_window_fixture.h"
#include "own_folder.h"
#include "window_test_support.h"

namespace countora_test {

using details::DetailRow;
using testing_support::WaitFor;
using testing_support::WindowText;

// True when `above` comes before `below` in the z-order of top-level windows.
inline bool IsAbove(HWND above, HWND below) {
  for (HWND w = ::GetWindow(above, GW_HWNDNEXT); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
    if (w == below) return true;
  }
  return false;
}

// Holds a key down in this thread's keyboard state, as a user holding Shift or Ctrl would.
class HeldKey {
 public:
  explicit HeldKey(BYTE key) : key_(key) { Set(0x80); }
  ~HeldKey() { Set(0); }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;

 private:
  void Set(BYTE state) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[key_] = state;
    ::SetKeyboardState(keys);
  }
  BYTE key_;
};

class DetailsWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    folder_ = testing_support::MakeTempFolder();
  }
  void TearDown() override { file_testing::RemoveFolder(folder_); }

  details::DetailsWindow* Details() { return window_.Details(); }
  bool DetailsShown() { return Details() != nullptr && ::IsWindowVisible(Details()->Hwnd()); }
  void OpenFromMenu() {
    ::PostMessageW(window_.Hwnd(), WM_COMMAND, app::kEditItemBase + app::kEditDetails, 0);
    ASSERT_TRUE(WaitFor([this] { return DetailsShown(); }, "the details window to show"));
  }
  std::wstring Figure(DetailRow row, bool selection = false) {
    return WindowText(Details()->Box(row, selection));
  }
  // Waits until a figure shows `expected`, as a user would look at it.
  ::testing::AssertionResult Shows(DetailRow row, bool selection, const std::wstring& expected) {
    ::testing::AssertionResult shown = WaitFor(
        [&] { return Figure(row, selection) == expected; },
        "the details figure " + std::to_string(static_cast<int>(row)) +
            (selection ? " of the selection" : " of the whole text") + " to show " +
            testing::PrintToString(expected));
    if (!shown) shown << ", it shows " << testing::PrintToString(Figure(row, selection));
    return shown;
  }
  void Select(DWORD start, DWORD end) {
    ::SendMessageW(Edit(), EM_SETSEL, start, end);
  }
  DWORD SelectionStart() {
    DWORD start = 0, end = 0;
    ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start;
  }
  DWORD SelectionEnd() {
    DWORD start = 0, end = 0;
    ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end;
  }
  std::wstring Cell(int row, int column) {
    wchar_t buffer[64] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 64;
    ::SendMessageW(Details()->List(), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
  }
  // Picks the page format drop-down's item `index` with the keyboard, as a user would: Home, then Down.
  void ChooseFormat(int index) {
    HWND box = Details()->FormatBox();
    ::SetForegroundWindow(Details()->Hwnd());
    ::SetFocus(box);
    ::SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
    testing_support::PressKey(box, VK_HOME);
    for (int i = 0; i < index; ++i) testing_support::PressKey(box, VK_DOWN);
    testing_support::PressKey(box, VK_RETURN);
  }
  std::wstring File(const std::wstring& name, std::string_view bytes) {
    const std::wstring path = folder_ + L"\\" + name;
    EXPECT_TRUE(file_testing::WriteBytes(path, bytes));
    return path;
  }

  std::wstring folder_;
};

}  // namespace countora_test
