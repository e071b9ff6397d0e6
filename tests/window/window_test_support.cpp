// Window-test helpers: waits that pump messages until a condition holds, simulated input.
#include "window_test_support.h"

#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "settings/settings_folder.h"
#include "win/clipboard.h"

namespace testing_support {

// Lets a test wait for window activity by running the thread's messages until a condition holds or
// time runs out. PumpPosted sends a numbered marker through the queue and waits for its return;
// PumpPainted does that first, then watches for areas still to be painted. The typing and clicking
// helpers post messages for these waits to deliver. The rest builds what tests need, such as
// drops, folders and bitmaps, and a listener clears kept text before each test.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    // Tested after the queue is empty and before the clock, so the condition gets one look even
    // with a time-out of 0.
    if (done()) return true;
    // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. The
    // wait below lasts at most 10 ms, so a condition that changes without a message is still
    // noticed.
    if (::GetTickCount() - start > timeoutMs) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

::testing::AssertionResult WaitFor(const std::function<bool()>& condition, std::string_view what,
                                   DWORD deadlineMs) {
  if (PumpUntil(condition, deadlineMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << deadlineMs << " ms for " << what;
}

namespace {

constexpr UINT kMarkerMessage = WM_APP + 0x3F0;
constexpr wchar_t kMarkerClass[] = L"CountoraTestMarker";
// Number of the marker handled last, written by MarkerProc and read by PumpPosted.
unsigned g_markersBack = 0;

// The marker goes to a message-only window, not to the thread: whichever loop dispatches it
// (ours, the recount's, a modal one), it is counted, where a thread message would be dropped.
LRESULT CALLBACK MarkerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMarkerMessage) {
    g_markersBack = static_cast<unsigned>(wParam);
    return 0;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// Created on the first call and kept. The window belongs to the thread that made that call, so
// later waits must run on the same thread to receive their markers.
HWND MarkerWindow() {
  static HWND window = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = MarkerProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kMarkerClass;
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, kMarkerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  }();
  return window;
}

BOOL CALLBACK NoteDirtyChild(HWND child, LPARAM anyDirty) {
  // A hidden window gets no WM_PAINT, so counting its update area could hold the wait until the
  // deadline. The flag is set here and not cleared, so one dirty child is enough.
  if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(anyDirty) = true;
  return TRUE;
}

}  // namespace

bool PumpPosted(DWORD timeoutMs) {
  static unsigned markersSent = 0;
  const unsigned marker = ++markersSent;
  // Posted messages come out in order, so the marker's return shows that the earlier ones were
  // dispatched. WM_PAINT is not queued this way and may still be due.
  if (!::PostMessageW(MarkerWindow(), kMarkerMessage, marker, 0)) return false;
  // At least, not equal: if a handler runs a nested wait, marker 6 may be back before the wait for
  // 5 looks again.
  return PumpUntil([&] { return g_markersBack >= marker; }, timeoutMs);
}

::testing::AssertionResult WaitForPostedMessages(DWORD deadlineMs) {
  if (PumpPosted(deadlineMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << deadlineMs << " ms for the posted messages to be handled";
}

bool PumpPainted(HWND hwnd, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  if (!PumpPosted(timeoutMs)) return false;
  // Both stages share one deadline: with 15000 ms allowed and 4000 spent, painting gets 11000.
  const DWORD spent = ::GetTickCount() - start;
  return PumpUntil(
      [hwnd] {
        // Asks whether an area is waiting without validating or erasing it, so the check does not
        // disturb the painting it waits for.
        bool dirty = ::GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
        ::EnumChildWindows(hwnd, NoteDirtyChild, reinterpret_cast<LPARAM>(&dirty));
        return !dirty;
      },
      spent < timeoutMs ? timeoutMs - spent : 0);
}

::testing::AssertionResult WaitForPainted(HWND hwnd, DWORD deadlineMs) {
  if (PumpPainted(hwnd, deadlineMs)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << deadlineMs << " ms for the window to paint";
}

namespace {
// Packs a repeat count of 1 in the low word and the scan code from bit 16. A key-up also sets bits
// 30 and 31, was down and now released: scan code 0x1E gives 0x001E0001 down and 0xC01E0001 up.
LPARAM KeyLParam(UINT vk, bool up) {
  const UINT scan = ::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
  LPARAM l = 1 | (static_cast<LPARAM>(scan) << 16);
  if (up) l |= (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
  return l;
}
}  // namespace

// For "ab", both key-downs are handled before either character when the target is on this thread,
// because the characters wait in the queue.
void TypeText(HWND target, std::wstring_view text) {
  for (wchar_t c : text) {
    const SHORT vkScan = ::VkKeyScanW(c);
    // The low byte is the key; the Shift state in the high byte is dropped, so "a" and "A" share a
    // key and WM_CHAR carries the case. A character without a key goes as VK_PACKET.
    const UINT vk = (vkScan != -1) ? LOBYTE(vkScan) : VK_PACKET;
    // The key-down is sent, not posted: TranslateMessage in the pump would make a second
    // character of it.
    ::SendMessageW(target, WM_KEYDOWN, vk, KeyLParam(vk, false));
    ::PostMessageW(target, WM_CHAR, c, KeyLParam(vk, false));
    ::PostMessageW(target, WM_KEYUP, vk, KeyLParam(vk, true));
  }
}

// The key-down passes through TranslateMessage in the pump, so a key that has a character would
// produce WM_CHAR too.
void PressKey(HWND target, UINT virtualKey) {
  ::PostMessageW(target, WM_KEYDOWN, virtualKey, KeyLParam(virtualKey, false));
  ::PostMessageW(target, WM_KEYUP, virtualKey, KeyLParam(virtualKey, true));
}

// The real pointer does not move, so code that asks for the cursor position sees another place.
void Click(HWND target, int x, int y, bool right) {
  const LPARAM at = MAKELPARAM(x, y);
  ::PostMessageW(target, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, at);
  ::PostMessageW(target, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
}

HDROP MakeDrop(const std::initializer_list<std::wstring>& paths) {
  std::size_t units = 1;  // the final NUL
  // Each path takes its length plus a NUL: "C:\a" and "C:\bc" need 1 + 5 + 6 = 12 units.
  for (const auto& p : paths) units += p.size() + 1;
  win::GlobalMemory memory(GHND, sizeof(DROPFILES) + units * sizeof(wchar_t));
  {
    // The inner block ends the lock before the handle is given away.
    win::GlobalLockGuard lock(memory.Get());
    auto* drop = static_cast<DROPFILES*>(lock.Get());
    if (drop == nullptr) return nullptr;
    // An offset in bytes from the start of the structure, not a pointer.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* out = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES));
    for (const auto& p : paths) {
      std::copy(p.begin(), p.end(), out);
      out += p.size();
      *out++ = L'\0';
    }
    *out = L'\0';
  }
  return static_cast<HDROP>(memory.Release());  // the receiver finishes it
}

std::wstring MakeTempFolder() {
  wchar_t base[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, base);
  static int counter = 0;
  // The process ID keeps parallel runs apart and the counter separates calls within one run. The
  // temporary path already ends in a backslash.
  std::wstring folder = std::wstring(base) + L"countora-test-" + std::to_wstring(::GetCurrentProcessId()) +
                        L"-" + std::to_wstring(++counter);
  ::CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

namespace {

// Tests that share the test program's folder would restore each other's typing: each one
// starts without the kept text of the one before. A test of its own folder starts in an empty one.
class FreshKeptText : public ::testing::EmptyTestEventListener {
  // Runs before the fixture is constructed, so a window made in SetUp cannot load old text.
  // Deleting a missing file merely fails.
  void OnTestStart(const ::testing::TestInfo&) override {
    const std::wstring kept = settings::ProgramFolder() + L"\\" + settings::kKeptTextFileName;
    ::DeleteFileW(kept.c_str());
    ::DeleteFileW((kept + L".bad").c_str());
  }
};

// Exists for its initialiser, which registers the listener before main runs. The listener list
// owns the object and deletes it.
const bool kFreshKeptTextListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshKeptText);
  return true;
}();

}  // namespace

namespace {
BOOL CALLBACK NoteTextArea(HWND hwnd, LPARAM found) {
  wchar_t kind[16] = {};
  ::GetClassNameW(hwnd, kind, 16);
  // TRUE continues the search past other classes and single-line edits; FALSE below stops it at
  // the first match.
  if (std::wstring(kind) != L"Edit" || (::GetWindowLongW(hwnd, GWL_STYLE) & ES_MULTILINE) == 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}
}  // namespace

HWND FindTextArea(HWND top) {
  HWND edit = nullptr;
  ::EnumChildWindows(top, NoteTextArea, reinterpret_cast<LPARAM>(&edit));
  return edit;
}

HBITMAP MakeScreenBitmap(HDC dc, int width, int height, std::uint32_t*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top row
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  // The pixels belong to the bitmap and are gone once it is deleted. Rows of 32-bit pixels have no
  // padding, so pixel (x, y) is bits[y * width + x].
  bits = bitmap != nullptr ? static_cast<std::uint32_t*>(memory) : nullptr;
  return bitmap;
}

}  // namespace testing_support
