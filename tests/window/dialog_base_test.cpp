// The dialog wrapper on a real modal dialog: its client size, its children, a handler that
// throws behind the boundary, and the result that ends it.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>

#include "win/dialog_base.h"

namespace {

// Both are posted from WM_INITDIALOG, probe first; posted messages keep their order, so the throw
// comes before the end.
constexpr UINT kProbe = WM_APP + 1;
constexpr UINT kEnd = WM_APP + 2;

class ProbeDialog : public win::DialogBase {
 public:
  INT_PTR Run() { return RunModal(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME); }

  // Filled while the dialog is up, because Hwnd() is null once Run() has returned and the test
  // could no longer ask the window.
  RECT client{};
  int childId = 0;
  int probes = 0;
  bool ranAfterThrow = false;

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM, LPARAM) override {
    switch (message) {
      case WM_INITDIALOG: {
        SetClientSize(200, 100);
        ::GetClientRect(Hwnd(), &client);
        HWND child = MakeChild(0, L"Button", L"x", BS_PUSHBUTTON, RECT{10, 10, 60, 30}, 42, nullptr);
        childId = ::GetDlgCtrlID(child);
        ::PostMessageW(Hwnd(), kProbe, 0, 0);
        ::PostMessageW(Hwnd(), kEnd, 0, 0);
        return TRUE;
      }
      case kProbe:
        // Counted before the throw, so the count survives it and kEnd can tell that the handler
        // was entered.
        ++probes;
        throw std::runtime_error("probe refused");
      case kEnd:
        // Reached only if the message loop outlived the exception; without this message nothing
        // here would end the modal run.
        ranAfterThrow = probes == 1;
        End(7);
        return TRUE;
      default:
        return FALSE;
    }
  }
};

TEST(DialogBase, RunsPastAThrowingHandlerAndEndsWithItsResult) {
  ProbeDialog dialog;
  EXPECT_EQ(dialog.Run(), 7);
  // A client rectangle starts at 0,0, so right and bottom are the width and height.
  EXPECT_EQ(dialog.client.right, 200);
  EXPECT_EQ(dialog.client.bottom, 100);
  EXPECT_EQ(dialog.childId, 42);
  EXPECT_EQ(dialog.probes, 1);
  EXPECT_TRUE(dialog.ranAfterThrow) << "the dialog went on after the exception";
  EXPECT_EQ(dialog.Hwnd(), nullptr) << "the object lets go of its dialog when it goes";
}

}  // namespace
