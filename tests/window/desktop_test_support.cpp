// Desktop test helpers.
#include "desktop_test_support.h"

#include <cstring>
#include <vector>

#include "win/clipboard.h"
#include "win/gdi.h"
#include "win/handle.h"
#include "window_test_support.h"

namespace desktop_testing {
namespace {

// Runs `put` only once the clipboard is open and emptied, and returns its result. A false can mean
// the clipboard was busy, so callers may retry; if `put` itself fails, the former contents are
// already gone.
template <typename Put>
bool OnOpenClipboard(Put&& put) {
  win::ClipboardGuard clipboard(nullptr);
  if (!clipboard.IsOpen() || !::EmptyClipboard()) return false;
  return put();
}

}  // namespace

bool PutClipboardText(const std::wstring& text) {
  return OnOpenClipboard([&] {
    // The terminating null is part of CF_UNICODETEXT: "abc" takes 4 * 2 = 8 bytes.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    win::GlobalMemory memory(GMEM_MOVEABLE, bytes);
    {
      // The inner block ends the lock before the memory is handed to the clipboard, which needs it
      // unlocked.
      win::GlobalLockGuard lock(memory.Get());
      if (lock.Get() == nullptr) return false;
      std::memcpy(lock.Get(), text.c_str(), bytes);
    }
    if (::SetClipboardData(CF_UNICODETEXT, memory.Get()) == nullptr) return false;
    static_cast<void>(memory.Release());  // the system owns it now
    return true;
  });
}

// Offers a bitmap and no text format, so a viewer sees a change with no text to take.
bool PutClipboardImage() {
  return OnOpenClipboard([] {
    const DWORD pixels[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    win::BitmapOwner bitmap(::CreateBitmap(2, 2, 1, 32, pixels));
    if (!bitmap) return false;
    if (::SetClipboardData(CF_BITMAP, bitmap.Get()) == nullptr) return false;
    static_cast<void>(bitmap.Release());  // the system owns it now
    return true;
  });
}

std::wstring TestFolder() {
  wchar_t module[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring path = module;
  // Cut before the last backslash: "C:\t\a.exe" gives "C:\t", and callers add the separator
  // themselves.
  return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring BesideTests(const char* relative) {
  std::wstring path = TestFolder();
  path += L'\\';
  // Widens one char at a time, so `relative` must be ASCII; "a/b.txt" becomes "a\b.txt" under the
  // test folder.
  for (const char* p = relative; *p != '\0'; ++p) path += *p == '/' ? L'\\' : static_cast<wchar_t>(*p);
  return path;
}

// Returns the program's exit code, or -1 if it could not be started or outlived the deadline.
// Messages are pumped during the wait, so windows of this thread can answer the clipboard notices
// the program's changes cause.
int RunAndWait(const std::wstring& program, const std::wstring& arguments, DWORD deadlineMs) {
  const std::wstring path = program.find(L'\\') == std::wstring::npos ? TestFolder() + L"\\" + program : program;
  // CreateProcessW may write to the command line, so it needs a mutable string; the quotes keep a
  // path with spaces as one argument.
  std::wstring commandLine = L"\"" + path + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
    return -1;
  }
  win::Handle process(started.hProcess);
  win::Handle thread(started.hThread);
  const bool ended = testing_support::PumpUntil(
      [&] { return ::WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; }, deadlineMs);
  if (!ended) {
    ::TerminateProcess(process.Get(), 99);
    return -1;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process.Get(), &code);
  return static_cast<int>(code);
}

OtherViewer::OtherViewer() {
  // The class is registered once per process, and every later viewer reuses its atom.
  static const ATOM kClass = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &OtherViewer::Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CountoraTestOtherViewer";
    return ::RegisterClassW(&wc);
  }();
  hwnd_ = ::CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(kClass)), L"other viewer",
                            WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Leaves the chain while the window still exists, so no neighbour keeps a dead handle as its next
// viewer.
OtherViewer::~OtherViewer() {
  Leave();
  ::DestroyWindow(hwnd_);
}

void OtherViewer::Join() {
  if (joined_) return;
  // The notice that joining sends is not a change: it is neither counted nor passed on.
  next_ = ::SetClipboardViewer(hwnd_);
  // Set only after SetClipboardViewer returns: the notice sent during that call finds `joined_`
  // false and `next_` null.
  joined_ = true;
}

void OtherViewer::Leave() {
  if (!joined_) return;
  joined_ = false;
  ::ChangeClipboardChain(hwnd_, next_);
  // Cleared last, because ChangeClipboardChain needs the successor to close the gap.
  next_ = nullptr;
}

LRESULT CALLBACK OtherViewer::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<OtherViewer*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self != nullptr && message == WM_DRAWCLIPBOARD) {
    if (self->joined_) ++self->changes_;
    if (self->next_ != nullptr) ::SendMessageW(self->next_, message, wParam, lParam);
    return 0;
  }
  if (self != nullptr && message == WM_CHANGECBCHAIN) {
    // wParam is the leaving window and lParam its successor: in A -> B -> C, when B leaves, A
    // takes C as next. Other removals go down the chain.
    if (reinterpret_cast<HWND>(wParam) == self->next_) {
      self->next_ = reinterpret_cast<HWND>(lParam);
    } else if (self->next_ != nullptr) {
      ::SendMessageW(self->next_, message, wParam, lParam);
    }
    return 0;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

ProcessUse MeasureProcess() {
  ProcessUse use;
  use.gdiObjects = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  use.userObjects = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
  // Committed private memory, region by region: Wine leaves PrivateUsage of the process
  // counters at 0, and this is what that figure counts.
  MEMORY_BASIC_INFORMATION region{};
  // Steps from region to region starting at address zero, until VirtualQuery fails past the last
  // one.
  for (const char* at = nullptr; ::VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    // Mapped files and program images are left out, as is memory only reserved.
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) use.privateBytes += region.RegionSize;
  }
  return use;
}

}  // namespace desktop_testing
