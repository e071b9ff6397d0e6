// The Wine test: asked once, the answer kept for the run.
#include "win/wine.h"

#include <windows.h>

namespace win {

bool RunningOnWine() {
  static const bool onWine = [] {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
  }();
  return onWine;
}

}  // namespace win
