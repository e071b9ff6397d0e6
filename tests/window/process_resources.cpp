// The process's GDI and USER objects and private bytes.
#include "process_resources.h"

#include <psapi.h>

#include <cstdio>

namespace testing_support {

ProcessResources ProcessResources::Now() {
  ProcessResources now;
  const HANDLE self = ::GetCurrentProcess();
  now.gdiObjects = ::GetGuiResources(self, GR_GDIOBJECTS);
  now.userObjects = ::GetGuiResources(self, GR_USEROBJECTS);
  // The commit charge (PagefileUsage) is the private bytes; Wine fills it and leaves the
  // newer PrivateUsage at 0.
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (::GetProcessMemoryInfo(self, &counters, sizeof counters)) now.privateBytes = counters.PagefileUsage;
  return now;
}

std::string ProcessResources::Describe(const ProcessResources& before, const ProcessResources& after) {
  char text[160];
  std::snprintf(text, sizeof text, "GDI %lu -> %lu, USER %lu -> %lu, private %.1f -> %.1f MiB",
                static_cast<unsigned long>(before.gdiObjects), static_cast<unsigned long>(after.gdiObjects),
                static_cast<unsigned long>(before.userObjects), static_cast<unsigned long>(after.userObjects),
                static_cast<double>(before.privateBytes) / (1 << 20),
                static_cast<double>(after.privateBytes) / (1 << 20));
  return text;
}

}  // namespace testing_support
