// Input through the system's queue (SendInput), as a keyboard and a mouse make it: it reaches
// the window with the focus or under the pointer when the test's message loop next runs, with
// the key state (Shift) that the real keys give.
#pragma once

#include <windows.h>

namespace testing_support {

// Presses and releases a key, holding Shift (and Ctrl, and Alt) around it when asked.
void PressOnKeyboard(WORD virtualKey, bool shift = false, bool control = false, bool alt = false);
// Moves the pointer to the screen point and clicks the left button there.
void ClickOnScreen(POINT at);

}  // namespace testing_support
