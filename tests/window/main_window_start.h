// Starting the real main window in a test or benchmark process. The message loop is the
// caller's, so closing the window must not end it (quitOnClose is always false here).
#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "app/main_window.h"
#include "window_test_support.h"

namespace testing_support {

// Creates the main window with `options`, not shown unless they say so; true when it was made.
[[nodiscard]] inline bool CreateMainWindow(app::MainWindow& window, app::MainWindow::StartOptions options = {}) {
  options.quitOnClose = false;
  return window.Create(options);
}

// Creates it, shows it as a start from the desktop does, in front, and waits until it has painted.
[[nodiscard]] inline ::testing::AssertionResult StartMainWindow(app::MainWindow& window,
                                                                app::MainWindow::StartOptions options = {}) {
  if (!CreateMainWindow(window, std::move(options))) {
    return ::testing::AssertionFailure() << "the main window could not be made";
  }
  window.Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(window.Hwnd());
  return WaitForPainted(window.Hwnd());
}

}  // namespace testing_support
