// Runs a test body once for each kernel this build has and this processor runs, with the
// kernel's name in the failure's trace, as simdutf's test runner runs each implementation.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/simd.h"

namespace core {

template <typename Body>
void ForEachRunnableKernel(Body&& body) {
  for (const Kernel kernel : RunnableKernels()) {
    SCOPED_TRACE(std::string("kernel ") + KernelName(kernel));
    body(kernel);
  }
}

}  // namespace core
