// Not a test: changes the clipboard from a second process, as another program would, for the
// clipboard tests. clip-writer.exe COUNT TEXT puts TEXT followed by 1, 2, ... COUNT on the
// clipboard, one change each; with COUNT 0 it puts TEXT alone, once. Exit code 0 when every
// change was made (see PutText for the others).
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Exit codes: 0 done, 2 bad arguments, 3 the clipboard stayed busy, 4 it refused the text.
int PutText(HWND owner, const std::wstring& text) {
  // Another program (the viewer reading the last change) may have the clipboard open a moment.
  const DWORD start = ::GetTickCount();
  while (!::OpenClipboard(owner)) {
    if (::GetTickCount() - start > 10000) return 3;
    ::Sleep(1);
  }
  bool done = false;
  if (::EmptyClipboard()) {
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (void* data = memory != nullptr ? ::GlobalLock(memory) : nullptr) {
      std::memcpy(data, text.c_str(), bytes);
      ::GlobalUnlock(memory);
      done = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!done && memory != nullptr) ::GlobalFree(memory);
  }
  ::CloseClipboard();
  return done ? 0 : 4;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const long count = std::wcstol(argv[1], nullptr, 10);
  const std::wstring stem = argv[2];
  // The clipboard's owner while it holds our text, as a copying program's window is.
  HWND owner = ::CreateWindowExW(0, L"Static", L"clip-writer", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
  if (count == 0) return PutText(owner, stem);
  for (long i = 1; i <= count; ++i) {
    if (const int failed = PutText(owner, stem + std::to_wstring(i))) return failed;
  }
  return 0;
}
