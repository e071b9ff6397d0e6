// "Each step runs on its own": where a sequence must go on past a failing step, the step runs
// through RunStep, which swallows the failure and reports it in debug builds only.
#pragma once

#include <windows.h>

#include <exception>

namespace win {

void ReportStepFailure(const wchar_t* what, const char* why);

// Runs `step`; returns false (and reports in debug builds) when it threw.
template <typename Step>
bool RunStep(const wchar_t* what, Step&& step) noexcept {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    ReportStepFailure(what, e.what());
  } catch (...) {
    ReportStepFailure(what, "unknown exception");
  }
  return false;
}

}  // namespace win
