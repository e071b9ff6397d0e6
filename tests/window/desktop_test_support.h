// Helpers of the desktop tests: the real clipboard changed from this process or another one,
// a second clipboard viewer, programs of the build started as a user starts them, and the
// process's object counts and memory.
#pragma once

#include <windows.h>

#include <string>

namespace desktop_testing {

// Puts a text (CF_UNICODETEXT) or an image (CF_BITMAP) on the clipboard as a program copying
// would; false when the clipboard could not be opened.
bool PutClipboardText(const std::wstring& text);
bool PutClipboardImage();

// A program of the build beside this test (clip-writer.exe) or at a path, started with
// `arguments`; waits, pumping messages, until it has ended. Its exit code, or -1 when it could
// not start or did not end within the deadline (then it is ended).
int RunAndWait(const std::wstring& program, const std::wstring& arguments, DWORD deadlineMs = 60000);
// The folder of this test program.
std::wstring TestFolder();
// A path relative to the test program's folder, written with '/' (as CMake gives it), made whole.
std::wstring BesideTests(const char* relative);

// Another clipboard viewer that keeps the chain as a well-behaved program does and counts the
// changes it is told of.
class OtherViewer {
 public:
  OtherViewer();
  ~OtherViewer();
  OtherViewer(const OtherViewer&) = delete;
  OtherViewer& operator=(const OtherViewer&) = delete;

  void Join();
  void Leave();
  [[nodiscard]] HWND Hwnd() const { return hwnd_; }
  [[nodiscard]] int Changes() const { return changes_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  HWND next_ = nullptr;
  bool joined_ = false;
  int changes_ = 0;
};

// What this process holds: GDI and USER objects (0 where the system does not say) and private
// bytes.
struct ProcessUse {
  DWORD gdiObjects = 0;
  DWORD userObjects = 0;
  SIZE_T privateBytes = 0;
};
ProcessUse MeasureProcess();

}  // namespace desktop_testing
