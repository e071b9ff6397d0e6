// The boundary every window procedure of ours runs its handler behind: no exception leaves it.
// An exception cannot be trusted to unwind through the system's frames back to our message
// loop, so it stops here, is reported in debug builds, and the message gets its neutral result.
#pragma once

#include <windows.h>

#include <exception>

#include "win/each_step.h"

namespace win {

// Runs `handle` (returning LRESULT) for `message`; 0 when it threw.
template <typename Handle>
LRESULT HandleWithinBoundary(const wchar_t* where, Handle&& handle) noexcept {
  try {
    return handle();
  } catch (const std::exception& e) {
    ReportStepFailure(where, e.what());
  } catch (...) {
    ReportStepFailure(where, "unknown exception");
  }
  return 0;
}

}  // namespace win
