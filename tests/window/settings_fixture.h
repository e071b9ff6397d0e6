// The main window started beside a settings file of the test's own (see own_folder.h), and
// closed as a user closes it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "file_test_support.h"
#include "main_window_start.h"
#include "own_folder.h"
#include "window_test_support.h"

namespace countora_test {

class SettingsFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (window_ != nullptr && ::IsWindow(window_->Hwnd())) Close();
  }

  // Writes the settings file, or removes it when there is none, then starts the main window
  // without the text a row before kept.
  void Start(const std::optional<std::string>& contents) {
    ::DeleteFileW((path_.substr(0, path_.find_last_of(L'\\') + 1) + L"text.kept").c_str());
    if (contents) {
      ASSERT_TRUE(file_testing::WriteBytes(path_, *contents));
    } else {
      ::DeleteFileW(path_.c_str());
    }
    StartAgain();
  }
  // Starts the main window on the file as it is.
  void StartAgain() {
    window_ = std::make_unique<app::MainWindow>();
    ASSERT_TRUE(testing_support::StartMainWindow(*window_));
  }
  // The close box: WM_CLOSE, then the window goes.
  void Close() {
    HWND hwnd = window_->Hwnd();
    ::PostMessageW(hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(testing_support::WaitFor([&] { return !::IsWindow(hwnd); }, "the main window to close"));
  }
  [[nodiscard]] std::string FileText() const {
    std::string bytes;
    EXPECT_TRUE(file_testing::ReadBytes(path_, bytes)) << "no settings file";
    return bytes;
  }
  [[nodiscard]] bool FileExists() const { return ::GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }
  [[nodiscard]] RECT Bounds() const {
    RECT r{};
    ::GetWindowRect(window_->Hwnd(), &r);
    return r;
  }
  [[nodiscard]] int Check(int n) const { return window_->CheckValue(n); }

  std::unique_ptr<app::MainWindow> window_;
  const std::wstring path_ = testing_support::SettingsPathBesideProgram();
};

// RECTs compare and print as left,top,right,bottom.
inline std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

}  // namespace countora_test
