// The real main window, created in the test process and shown on the test display.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "main_window_start.h"
#include "own_folder.h"
#include "window_test_support.h"

namespace countora_test {

inline const std::wstring kCounted = L"\u30AB\u30A6\u30F3\u30C8\u5B8C\u4E86";      // "カウント完了"
inline const std::wstring kCounting = L"\u30AB\u30A6\u30F3\u30C8\u4E2D ...";        // "カウント中 ..."

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from the defaults, whatever an earlier one saved on closing.
    ::DeleteFileW(testing_support::SettingsPathBesideProgram().c_str());
    ASSERT_TRUE(testing_support::StartMainWindow(window_));
  }

  HWND Edit() { return window_.txtW().hText(); }
  std::wstring Box(int slot) { return testing_support::WindowText(window_.Panel().Box(slot)); }
  std::wstring Status() { return testing_support::WindowText(window_.Panel().Status()); }

  // Types into the text area as a keyboard would and waits for the count to finish.
  void Type(std::wstring_view text) {
    testing_support::TypeText(Edit(), text);
    WaitForCount();
  }
  // Replaces the whole text and runs the recount a key-up would start.
  void SetTextAndCount(const std::wstring& text) {
    window_.txtW().SetText(text);
    testing_support::PressKey(Edit(), VK_RIGHT);
    WaitForCount();
  }
  // Waits until the input posted so far has been handled and the last recount has read the
  // text as it stands now (Tag, the last counted text, equals Text).
  void WaitForCount() {
    ASSERT_TRUE(testing_support::WaitForPostedMessages());
    ASSERT_TRUE(testing_support::WaitFor([this] { return window_.txtW().TextIsCounted(); },
                                         "the recount of the text shown"));
  }
  // The boxes as the user sees them: characters, bytes, lines, spaces, full-width, tabs.
  std::wstring Counts() {
    return Box(app::kSlotCharacters) + L"," + Box(app::kSlotBytes) + L"," + Box(app::kSlotLines) + L"," +
           Box(app::kSlotHalfWidthSpaces) + L"," + Box(app::kSlotFullWidthSpaces) + L"," + Box(app::kSlotTabs);
  }

  app::MainWindow window_;
};

}  // namespace countora_test
