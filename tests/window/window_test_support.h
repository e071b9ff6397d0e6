// Helpers of the window tests: pumping messages until a condition holds, typing into a window
// with the messages a keyboard produces, and reading back what the user sees.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

namespace testing_support {

// Runs messages until `done` holds or `timeoutMs` passes; returns whether it held.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Runs the messages that are waiting, and those they post, for a short while.
void PumpPending(DWORD quietMs = 50);

std::wstring WindowText(HWND hwnd);

// Key down, character(s) and key up for each unit of `text`, posted to `target` ("\r" is Enter).
void TypeText(HWND target, std::wstring_view text);
// A key press without a character (arrows, Delete): down and up.
void PressKey(HWND target, UINT virtualKey);
// A left click at client point (x, y).
void Click(HWND target, int x, int y, bool right = false);

// A real HDROP for `paths`, as the shell hands it to WM_DROPFILES; the receiver frees it.
HDROP MakeDrop(const std::initializer_list<std::wstring>& paths);

// A fresh temporary folder for one test (deleted by the caller if it wants).
std::wstring MakeTempFolder();

}  // namespace testing_support
