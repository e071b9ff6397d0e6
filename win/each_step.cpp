// Debug-only reporting of swallowed failures.
#include "win/each_step.h"

#include <string>

namespace win {

void ReportStepFailure([[maybe_unused]] const wchar_t* what, [[maybe_unused]] const char* why) {
#ifndef NDEBUG
  std::wstring line = L"Countora: step failed: ";
  line += what;
  line += L": ";
  // Where char is signed, a direct cast would sign-extend: byte 0xE9 would become 0xFFE9. Through
  // unsigned char it stays 0x00E9.
  for (const char* p = why; *p != '\0'; ++p) line += static_cast<wchar_t>(static_cast<unsigned char>(*p));
  line += L"\n";
  ::OutputDebugStringW(line.c_str());
#endif
}

}  // namespace win
