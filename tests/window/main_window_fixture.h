// The real main window, created in the test process and shown on the test display.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "window_test_support.h"

namespace countora_test {

inline const std::wstring kCounted = L"\u30AB\u30A6\u30F3\u30C8\u5B8C\u4E86";      // "カウント完了"
inline const std::wstring kCounting = L"\u30AB\u30A6\u30F3\u30C8\u4E2D ...";        // "カウント中 ..."

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::MainWindow::StartOptions options;
    options.quitOnClose = false;
    ASSERT_TRUE(window_.Create(options));
    window_.Show(SW_SHOWNORMAL);
    ::SetForegroundWindow(window_.Hwnd());
    testing_support::PumpPending();
  }

  HWND Edit() { return window_.txtW().hText(); }
  std::wstring Box(int slot) { return testing_support::WindowText(window_.Panel().Box(slot)); }
  std::wstring Status() { return testing_support::WindowText(window_.Panel().Status()); }

  // Types into the text area as a keyboard would and waits for the count to finish.
  void Type(std::wstring_view text) {
    testing_support::TypeText(Edit(), text);
    testing_support::PumpPending(100);
  }
  // Replaces the whole text and runs the recount a key-up would start.
  void SetTextAndCount(const std::wstring& text) {
    window_.txtW().SetText(text);
    testing_support::PressKey(Edit(), VK_RIGHT);
    testing_support::PumpPending(100);
  }
  // The boxes as the user sees them: characters, bytes, lines, spaces, full-width, tabs.
  std::wstring Counts() {
    return Box(0) + L"," + Box(2) + L"," + Box(1) + L"," + Box(5) + L"," + Box(6) + L"," + Box(7);
  }

  app::MainWindow window_;
};

}  // namespace countora_test
