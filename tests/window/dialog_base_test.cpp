// The dialog wrapper on a real modal dialog: its client size, its children, a handler that
// throws behind the boundary, and the result that ends it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "win/dialog_base.h"
#include "win/make_child.h"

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
        HWND child = win::MakeChild(
            Hwnd(), win::ChildArgs(L"Button").Text(L"x").Style(BS_PUSHBUTTON).Bounds(RECT{10, 10, 60, 30}).Id(42));
        childId = ::GetDlgCtrlID(child);
        ::PostMessageW(Hwnd(), kProbe, 0, 0);
        ::PostMessageW(Hwnd(), kEnd, 0, 0);
        return TRUE;
      }
      case kProbe:
        ++probes;
        throw std::runtime_error("probe refused");
      case kEnd:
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

// WM_COMMAND reaches OnOk, OnCancel or OnCommand, never HandleMessage; Esc's IDCANCEL ends the
// dialog by default.
class CommandDialog : public win::DialogBase {
 public:
  INT_PTR Run() { return RunModal(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME); }

  std::vector<std::pair<int, int>> commands;  // id and code, as OnCommand had them
  int commandsHandled = 0;                    // WM_COMMAND seen by HandleMessage
  int oks = 0;

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM, LPARAM) override {
    if (message == WM_COMMAND) ++commandsHandled;
    if (message == WM_INITDIALOG) {
      HWND edit = win::MakeChild(Hwnd(), win::ChildArgs(L"Edit").Style(WS_TABSTOP).Bounds(RECT{10, 10, 90, 30}).Id(5));
      ::PostMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(5, EN_CHANGE), reinterpret_cast<LPARAM>(edit));
      ::PostMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      // Esc, as the keyboard gives it to the dialog manager.
      ::PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
      ::PostMessageW(edit, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u));
      return TRUE;
    }
    return FALSE;
  }
  void OnOk() override { ++oks; }  // stays open
  void OnCommand(int id, int code) override { commands.emplace_back(id, code); }
};

TEST(DialogBase, DispatchesCommandsAndEndsOnEscape) {
  CommandDialog dialog;
  EXPECT_EQ(dialog.Run(), IDCANCEL);
  EXPECT_EQ(dialog.oks, 1);
  // The posted change among the edit window's own notices (its focus).
  EXPECT_NE(std::find(dialog.commands.begin(), dialog.commands.end(), std::make_pair(5, static_cast<int>(EN_CHANGE))),
            dialog.commands.end());
  for (const auto& [id, code] : dialog.commands) EXPECT_NE(id, IDOK) << code;
  EXPECT_EQ(dialog.commandsHandled, 0);
}

}  // namespace
