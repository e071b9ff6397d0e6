// A text control on its own in a plain parent window, with a host that records what the
// control asks of it: the fixture of the text-control and gutter tests.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textctl/usr_text_w.h"
#include "window_test_support.h"

namespace testing_support {

struct MouseEvent {
  bool down = false;
  short button = 0;
  float x = 0;
  float y = 0;
  int selStartAtEvent = 0;
};

class RecordingHost : public textctl::TextHost {
 public:
  bool designMode = false;
  int counts = 0;
  std::vector<std::wstring> readFiles;
  std::vector<std::wstring> changed;
  std::vector<MouseEvent> mouse;
  textctl::UsrTextW* control = nullptr;

  bool DesignMode() const override { return designMode; }
  void PropertyChanged(std::wstring_view name) override { changed.emplace_back(name); }
  // Stands in for the recount: the text becomes the one counted, as sCount makes it.
  void RequestCount() override {
    ++counts;
    if (control != nullptr) control->CountInPlace([](std::wstring_view) {});
  }
  void ReadTextFile(const std::wstring& path) override { readFiles.push_back(path); }
  void OnTextMouseDown(short button, short /*shift*/, float x, float y) override {
    mouse.push_back({true, button, x, y, control->SelStart()});
  }
  void OnTextMouseUp(short button, short /*shift*/, float x, float y) override {
    mouse.push_back({false, button, x, y, control->SelStart()});
  }
};

class TextControlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 300;

  void SetUp() override { Build(3); }
  void TearDown() override {
    if (parent_ != nullptr) ::DestroyWindow(parent_);
  }

  // A fresh parent and control: multi-line, the given scroll bars and mode.
  void Build(int scrollBars, int mode = 2) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CountoraTestParent";
    ::RegisterClassW(&wc);
    parent_ = ::CreateWindowExW(0, wc.lpszClassName, L"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                kWidth + 40, kHeight + 80, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(parent_, nullptr);
    host_.control = &control_;
    textctl::PropertyBag bag;
    bag.Write(L"MultiLine", true);
    bag.Write(L"Mode", std::int32_t{mode});
    bag.Write(L"ScrollBars", std::int32_t{scrollBars});
    ASSERT_TRUE(control_.Create(parent_, 0, 0, kWidth, kHeight, bag));
    ASSERT_TRUE(WaitForPainted(parent_));
  }

  HWND Edit() const { return control_.hText(); }

  HWND parent_ = nullptr;
  RecordingHost host_;
  textctl::UsrTextW control_{host_};
};

}  // namespace testing_support
