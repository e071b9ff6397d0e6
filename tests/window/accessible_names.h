// The names a screen reader hears, by the rule of Windows' standard accessibility: a button or
// check box is named by its own caption; an edit window, a combo box or a list view by the
// static label right before it in the window order (a hidden one counts). Under Wine oleacc
// cannot read names, so the tests check the rule itself.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

struct NamedControl {
  HWND control;
  std::wstring className;
  std::wstring name;  // empty when the rule finds none
};

// Every control among `top`'s descendants that a user can reach (visible edit windows, combo
// boxes, list views, buttons and check boxes, not group boxes), in window order, with its name.
std::vector<NamedControl> ReachableControls(HWND top);

// Fails (gtest) on a reachable control whose name is empty or the same as another's.
void ExpectEveryControlNamed(HWND top, const char* what);

}  // namespace testing_support
