// What a process holds of the system, for the soak tests: its GDI and USER objects and its
// private bytes.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

struct ProcessResources {
  DWORD gdiObjects = 0;   // 0 where the system does not count them (Wine)
  DWORD userObjects = 0;  // likewise
  SIZE_T privateBytes = 0;

  [[nodiscard]] static ProcessResources Now();
  // "GDI 40 -> 40, USER 12 -> 12, private 35.2 -> 35.4 MiB"
  [[nodiscard]] static std::string Describe(const ProcessResources& before, const ProcessResources& after);
};

}  // namespace testing_support
