// Keyboard and mouse input through SendInput.
#include "system_input.h"

#include <vector>

namespace testing_support {

// Both functions build their complete list of events first and pass it to one SendInput call, so
// no other input can slip in between the events of a chord or click.
void PressOnKeyboard(WORD virtualKey, bool shift, bool control, bool alt) {
  std::vector<INPUT> inputs;
  auto key = [&inputs](WORD vk, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(in);
  };
  if (alt) key(VK_MENU, false);
  if (control) key(VK_CONTROL, false);
  if (shift) key(VK_SHIFT, false);
  key(virtualKey, false);
  key(virtualKey, true);
  // Modifiers go up in reverse order, after the key itself: Ctrl, Shift, key down, then key,
  // Shift, Ctrl up. One left down would alter later input.
  if (shift) key(VK_SHIFT, true);
  if (control) key(VK_CONTROL, true);
  if (alt) key(VK_MENU, true);
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void ClickOnScreen(POINT at) {
  // Absolute positions run from 0 to 65535 across the primary screen.
  const int width = ::GetSystemMetrics(SM_CXSCREEN);
  const int height = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[3] = {};
  for (INPUT& in : inputs) {
    in.type = INPUT_MOUSE;
    // Dividing by width - 1 puts the last pixel on 65535: at width 1920, x = 1919 gives 65535.
    in.mi.dx = ::MulDiv(at.x, 65535, width - 1);
    in.mi.dy = ::MulDiv(at.y, 65535, height - 1);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  ::SendInput(3, inputs, sizeof(INPUT));
}

}  // namespace testing_support
