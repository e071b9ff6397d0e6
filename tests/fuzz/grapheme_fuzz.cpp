// The grapheme count on any UTF-16 text: each vector path, on its own and inside the details
// pass, gives the scalar answer at every offset of the first 40, the count is the number of
// cluster starts of the plain walk, and under the same counting options it never exceeds the
// character count, and is at least 1 for a text that is not empty when every kind is counted.
#include <string>
#include <vector>

#include "core/grapheme_count.h"
#include "core/text_details.h"
#include "core/text_stats.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = fuzz::UnitsFromBytes(data, size);
  // The units in a buffer of exactly their size, so a read past the end is seen.
  const std::vector<char16_t> exact(text.begin(), text.end());
  const std::u16string_view whole(exact.data(), exact.size());
  for (std::size_t offset = 0; offset <= whole.size() && offset < 40; ++offset) {
    const std::u16string_view tail = whole.substr(offset);
    const core::TextStats counted = core::CountText(tail);
    const core::GraphemeCounts scalar = core::CountGraphemesWith(tail, counted, core::Kernel::Scalar);
    for (const core::Kernel kernel : core::RunnableKernels()) {
      FUZZ_CHECK(core::CountGraphemesWith(tail, counted, kernel) == scalar);
      FUZZ_CHECK(core::MeasureTextWith(tail, kernel).graphemes == scalar);
    }
  }
  const core::TextStats stats = core::CountText(whole);
  const core::GraphemeCounts g = core::CountGraphemes(whole);
  FUZZ_CHECK(g.clusters == static_cast<std::int64_t>(core::GraphemeClusterStarts(whole).size()));
  for (int mask = 0; mask < 16; ++mask) {
    const core::CountOptions o{(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
    const std::int64_t counted = g.Counted(o);
    FUZZ_CHECK(counted >= 0);
    FUZZ_CHECK(counted <= core::ApplyCountOptions(stats, o).characters);
  }
  FUZZ_CHECK(whole.empty() || g.Counted(core::CountOptions{true, true, true, true}) >= 1);
  return 0;
}
