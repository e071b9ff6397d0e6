// Tests of the settings file need a setting.ini of their own beside the program that reads
// it. Such a test runs twice: this process copies the test program into a fresh folder and
// runs the copy with this one test; the copy does the test's work, beside a file of its own.
#pragma once

#include <windows.h>

#include <iterator>
#include <string>

namespace testing_support {

// In the copy: true, and the test goes on. In the original: runs the copy, fails the test
// when the copy fails (its output shows above), and returns false, so the test returns.
bool RunsInOwnFolder();

// The settings file beside the running program.
inline std::wstring SettingsPathBesideProgram() {
  wchar_t program[MAX_PATH * 4] = {};
  const DWORD length = ::GetModuleFileNameW(nullptr, program, static_cast<DWORD>(std::size(program)));
  std::wstring path(program, length);
  path.resize(path.find_last_of(L"\\/"));
  return path + L"\\setting.ini";
}

}  // namespace testing_support
