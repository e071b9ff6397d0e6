// The subclassing helper on a window of our own class, with a hook of the system's above it:
// detaching ours must leave the window and the other hook working, and each handler must run
// once per message however often ours comes and goes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdexcept>

#include "win/subclass.h"
#include "win/window_base.h"
#include "window_test_support.h"

namespace {

constexpr UINT kProbe = WM_APP + 7;

// A window of our own class that counts the probes its own procedure sees.
class ProbedWindow : public win::WindowBase {
 public:
  bool Create() {
    WNDCLASSEXW wc{};
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CountoraTestProbedWindow";
    if (!RegisterWindowClass(wc)) return false;
    return CreateOwnWindow(0, wc.lpszClassName, L"probed", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr) != nullptr;
  }
  void Destroy() { ::DestroyWindow(Hwnd()); }
  int ownProbes = 0;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kProbe) {
      ++ownProbes;
      return 7;
    }
    return DefaultProc(message, wParam, lParam);
  }
};

// A hook that counts the probes it sees and passes them on, adding one to the answer.
struct CountingHook {
  win::Subclass subclass;
  int probes = 0;
  bool Attach(HWND hwnd) {
    return subclass.Attach(hwnd, [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == kProbe) {
        ++probes;
        return subclass.CallPrevious(window, message, wParam, lParam) + 1;
      }
      return subclass.CallPrevious(window, message, wParam, lParam);
    });
  }
};

class SubclassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
    ASSERT_TRUE(window_.Create());
  }
  // Puts a tooltip's own subclass on the window, as comctl32 does for a TTF_SUBCLASS tool.
  HWND AddSystemHook() {
    HWND tip = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_.Hwnd(), nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_.Hwnd();
    tool.uId = reinterpret_cast<UINT_PTR>(window_.Hwnd());
    tool.lpszText = const_cast<wchar_t*>(L"tip");
    EXPECT_TRUE(::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
    return tip;
  }
  LRESULT Probe() { return ::SendMessageW(window_.Hwnd(), kProbe, 0, 0); }

  ProbedWindow window_;
};

TEST_F(SubclassTest, DetachUnderAnotherHookKeepsTheWindowWhole) {
  CountingHook ours;
  ASSERT_TRUE(ours.Attach(window_.Hwnd()));
  HWND tip = AddSystemHook();
  EXPECT_EQ(Probe(), 8);
  EXPECT_EQ(ours.probes, 1);
  EXPECT_EQ(window_.ownProbes, 1);

  // Ours goes while the tooltip's hook sits above it: the window's own procedure still runs.
  ours.subclass.Detach();
  EXPECT_FALSE(ours.subclass.IsAttached());
  EXPECT_EQ(Probe(), 7);
  EXPECT_EQ(ours.probes, 1);
  EXPECT_EQ(window_.ownProbes, 2);

  // Attached again, each handler runs once per message.
  ASSERT_TRUE(ours.Attach(window_.Hwnd()));
  EXPECT_EQ(Probe(), 8);
  EXPECT_EQ(ours.probes, 2);
  EXPECT_EQ(window_.ownProbes, 3);

  // The window keeps working for what nobody handles.
  EXPECT_TRUE(::SetWindowTextW(window_.Hwnd(), L"still here"));
  EXPECT_EQ(testing_support::WindowText(window_.Hwnd()), L"still here");
  ::DestroyWindow(tip);
  EXPECT_EQ(Probe(), 8);
  EXPECT_EQ(ours.probes, 3);
}

TEST_F(SubclassTest, TwoHooksOfOursComeAndGoOnTheirOwn) {
  CountingHook lower, upper;
  ASSERT_TRUE(lower.Attach(window_.Hwnd()));
  ASSERT_TRUE(upper.Attach(window_.Hwnd()));
  EXPECT_EQ(Probe(), 9);
  lower.subclass.Detach();
  EXPECT_EQ(Probe(), 8);
  EXPECT_EQ(lower.probes, 1);
  EXPECT_EQ(upper.probes, 2);
  EXPECT_EQ(window_.ownProbes, 2);
}

TEST_F(SubclassTest, HookLetsGoWhenTheWindowIsDestroyed) {
  CountingHook ours;
  ASSERT_TRUE(ours.Attach(window_.Hwnd()));
  AddSystemHook();
  window_.Destroy();
  EXPECT_EQ(window_.Hwnd(), nullptr);
  EXPECT_FALSE(ours.subclass.IsAttached());
  EXPECT_EQ(ours.subclass.Hwnd(), nullptr);
}

TEST_F(SubclassTest, HandlerMayDetachItsOwnHook) {
  win::Subclass once;
  int calls = 0;
  ASSERT_TRUE(once.Attach(window_.Hwnd(), [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kProbe) {
      ++calls;
      once.Detach();
    }
    return once.CallPrevious(hwnd, message, wParam, lParam);
  }));
  EXPECT_EQ(Probe(), 7);
  EXPECT_EQ(Probe(), 7);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(window_.ownProbes, 2);
}

TEST_F(SubclassTest, HandlerThatThrowsGivesTheNeutralResult) {
  win::Subclass throwing;
  ASSERT_TRUE(throwing.Attach(window_.Hwnd(), [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == kProbe) throw std::runtime_error("probe refused");
    return throwing.CallPrevious(hwnd, message, wParam, lParam);
  }));
  EXPECT_EQ(Probe(), 0);
  EXPECT_EQ(window_.ownProbes, 0);
  throwing.Detach();
  EXPECT_EQ(Probe(), 7);
}

}  // namespace
