// The kernel list: what the build allows and the processor runs, narrowest first.
#include "core/simd.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(Kernels, ListedNarrowestFirstWithScalarAlways) {
  const auto& kernels = RunnableKernels();
  ASSERT_FALSE(kernels.empty());
  EXPECT_EQ(kernels.front(), Kernel::Scalar);
  for (std::size_t i = 1; i < kernels.size(); ++i) EXPECT_LT(kernels[i - 1], kernels[i]);
  EXPECT_EQ(BestKernel(), kernels.back());
  EXPECT_TRUE(CanRun(Kernel::Scalar));
#if defined(COUNTORA_SCALAR_ONLY)
  // A build without the vector paths has scalar code only.
  EXPECT_EQ(kernels.size(), 1u);
#endif
  EXPECT_EQ(CanRun(Kernel::Sse2), COUNTORA_SSE2 == 1);
}

}  // namespace
}  // namespace core
