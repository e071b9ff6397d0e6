// Not a test: changes the clipboard from a second process, as another program would, for the
// clipboard tests. clip-writer.exe COUNT TEXT puts TEXT followed by 1, 2, ... COUNT on the
// clipboard, one change each; with COUNT 0 it puts TEXT alone, once. Exit code 0 when every
// change was made.
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

bool PutText(const std::wstring& text) {
  // Another program (the viewer reading the last change) may have the clipboard open a moment.
  const DWORD start = ::GetTickCount();
  while (!::OpenClipboard(nullptr)) {
    if (::GetTickCount() - start > 10000) return false;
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
  return done;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return 2;
  const long count = std::wcstol(argv[1], nullptr, 10);
  const std::wstring stem = argv[2];
  if (count == 0) return PutText(stem) ? 0 : 1;
  for (long i = 1; i <= count; ++i) {
    if (!PutText(stem + std::to_wstring(i))) return 1;
  }
  return 0;
}
