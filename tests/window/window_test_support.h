// Helpers of the window tests: waiting, with messages pumped, for what a user would see,
// typing into a window with the messages a keyboard produces, and reading back what shows.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "win/window_text.h"

namespace testing_support {

// How long a wait may last before the test fails. Generous: the machine may be loaded, and a
// condition that holds returns at once.
inline constexpr DWORD kWaitDeadlineMs = 15000;

// Runs messages until `done` holds or `timeoutMs` passes; returns whether it held.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = kWaitDeadlineMs);

// Runs messages until `condition` holds. Fails after `deadlineMs` with a message that says what
// was awaited ("waited 15000 ms for <what>"). Use as EXPECT_TRUE(WaitFor(...)) or ASSERT_TRUE.
::testing::AssertionResult WaitFor(const std::function<bool()>& condition, std::string_view what,
                                   DWORD deadlineMs = kWaitDeadlineMs);

// Runs messages until every message posted to this thread before the call has been handled:
// a marker posted last has come back. Then what input was posted (keys, clicks) has had its
// effect, and a test can check that something did not happen.
bool PumpPosted(DWORD timeoutMs = kWaitDeadlineMs);
::testing::AssertionResult WaitForPostedMessages(DWORD deadlineMs = kWaitDeadlineMs);

// Runs messages until the posted ones are handled and `hwnd` and its children have painted.
bool PumpPainted(HWND hwnd, DWORD timeoutMs = kWaitDeadlineMs);
::testing::AssertionResult WaitForPainted(HWND hwnd, DWORD deadlineMs = kWaitDeadlineMs);

using win::WindowText;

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

// The multi-line edit window among a window's descendants (another process's too), or null.
HWND FindTextArea(HWND top);

// A 32-bit top-down DIB section for `dc`, whose pixels the caller reads through `bits`; null on
// failure. The caller owns the bitmap.
HBITMAP MakeScreenBitmap(HDC dc, int width, int height, std::uint32_t*& bits);

}  // namespace testing_support
