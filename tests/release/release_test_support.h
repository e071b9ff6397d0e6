// Helpers of the release tests: the system's folders, files, the registry, the version resource,
// and countora.exe and countora-cli.exe started and driven from outside, as a user does.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "win/handle.h"

namespace release_testing {

// A known folder (FOLDERID_ProgramFiles, FOLDERID_RoamingAppData, ...), without a trailing '\'.
std::wstring KnownFolder(const KNOWNFOLDERID& id);
// An environment variable the release script sets; the test fails when it is missing.
std::wstring ScriptSetting(const wchar_t* name);

bool Exists(const std::wstring& path);
// Removes a folder and everything in it; true when it is gone.
bool RemoveTree(const std::wstring& path);
std::wstring ReadUtf8File(const std::wstring& path);

// A value of HKLM\<key> in the 64-bit view; nothing when the key or value is missing.
std::optional<std::wstring> MachineString(const std::wstring& key, const wchar_t* name);
std::optional<DWORD> MachineDword(const std::wstring& key, const wchar_t* name);
bool MachineKeyExists(const std::wstring& key);

// The version resource of a program: its fixed file version as "a.b.c.d", and a string of its
// first translation ("ProductName", ...); empty when missing.
struct VersionResource {
  std::wstring fixedFileVersion;
  [[nodiscard]] std::wstring Text(const wchar_t* name) const;
  std::wstring block;      // "\\StringFileInfo\\041104b0\\" of the first translation
  std::vector<char> data;  // what GetFileVersionInfoW filled in
};
std::optional<VersionResource> ReadVersionResource(const std::wstring& program);

// A program run to its end with arguments and standard input; its exit code and standard
// output, or -1 when it could not start or did not end in time.
struct RunResult {
  int exitCode = -1;
  std::string out;
};
RunResult RunProgram(const std::wstring& program, const std::wstring& arguments, const std::string& input = "");
// A program run to its end with no handles of ours, for one that leaves a process of its own
// behind (the uninstaller's copy of itself would keep an output pipe open). Its exit code, or
// -1 when it could not start or did not end in time.
int RunWithoutPipes(const std::wstring& program, const std::wstring& arguments);
// A program started with no handles of ours; the owner of its process (none when it could not
// start).
win::Handle StartProgram(const std::wstring& program, const std::wstring& arguments);

// A countora.exe started as the Start menu or Explorer starts it (its own folder as the working
// folder), found by its main window.
class RunningCountora {
 public:
  explicit RunningCountora(const std::wstring& program);
  // One that something else started (the installer's finish page): the first main window of
  // any countora.exe that shows within the deadline.
  struct StartedElsewhere {};
  explicit RunningCountora(StartedElsewhere);
  ~RunningCountora();
  RunningCountora(const RunningCountora&) = delete;
  RunningCountora& operator=(const RunningCountora&) = delete;

  [[nodiscard]] HWND Main() const { return main_; }
  [[nodiscard]] DWORD ProcessId() const { return processId_; }
  [[nodiscard]] HWND TextArea() const;    // the multi-line edit window
  [[nodiscard]] HWND ResultBox(int slot) const;
  [[nodiscard]] HWND CheckBox(int n) const;
    // Asks it to close as its close box does, and waits for the process to end: its exit code,
  // or nothing when it did not end in time.
  std::optional<DWORD> Close();
  // Waits for the process to end (closed by someone else): its exit code, or nothing.
  std::optional<DWORD> WaitForEnd(DWORD deadlineMs);

 private:
  win::Handle process_;
  DWORD processId_ = 0;
  HWND main_ = nullptr;
};

// The process that started a process, as the system recorded it (0 when it is not known).
DWORD ParentProcessId(DWORD processId);

// Writes a small file; true when all of it was written.
bool WriteSmallFile(const std::wstring& path, const std::string& bytes);

// How far what the screen shows of `window` is from the BMP picture at `picture` stretched to
// the window's size: the mean difference of the colour channels, 0 to 255 (255 when the picture
// cannot be read).
double ScreenDifferenceFromPicture(HWND window, const std::wstring& picture);

// Text of a window of another process.
std::wstring TextOf(HWND hwnd);

}  // namespace release_testing
