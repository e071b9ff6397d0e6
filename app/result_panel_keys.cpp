// Tab and Shift+Tab in the result panel: through the result boxes column by column and the
// check boxes, and back into the text area past either end; Ctrl+Tab in the text area comes
// in at either end. The main window has no dialog
// manager, so the panel's controls take the key themselves; the text area keeps Tab for typing.
#include "app/result_panel.h"

namespace app {

void ResultPanel::AttachTabKeys() {
  for (int i = 0; i < kTabStopCount; ++i) {
    if (tabStops_[i] == nullptr) continue;
    tabKeys_[i].Attach(tabStops_[i], [this, i](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
      return TabKeyProc(i, hwnd, message, wParam, lParam);
    });
  }
}

LRESULT ResultPanel::TabKeyProc(int index, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Before the control's own procedure, which would ignore the key or beep at it.
  if (message == WM_KEYDOWN && wParam == VK_TAB) {
    MoveFocusByTab(index, ::GetKeyState(VK_SHIFT) < 0);
    return 0;
  }
  // The character that TranslateMessage makes of the key comes to this control too.
  if (message == WM_CHAR && wParam == L'\t') return 0;
  return tabKeys_[index].CallPrevious(hwnd, message, wParam, lParam);
}

bool ResultPanel::FocusFrom(int from, bool backwards) {
  // Check boxes are disabled while their count runs; Tab passes over them then.
  const int step = backwards ? -1 : 1;
  for (int i = from + step; i >= 0 && i < kTabStopCount; i += step) {
    HWND next = tabStops_[i];
    if (next != nullptr && ::IsWindowEnabled(next) && ::IsWindowVisible(next)) {
      ::SetFocus(next);
      return true;
    }
  }
  return false;
}

void ResultPanel::MoveFocusByTab(int from, bool backwards) {
  if (!FocusFrom(from, backwards) && callbacks_.tabOut) callbacks_.tabOut();
}

bool ResultPanel::FocusEnd(bool backwards) { return FocusFrom(backwards ? kTabStopCount : -1, backwards); }

}  // namespace app
