// The recount on any UTF-16 text: each vector path gives the scalar answer at every offset
// of the first 40 (so every lane and block alignment is entered), and counting in two pieces
// gives the count of the whole.
#include <string>
#include <vector>

#include "core/text_counter.h"
#include "core/text_stats.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = fuzz::UnitsFromBytes(data, size);
  // The units in a buffer of exactly their size, so a read past the end is seen.
  const std::vector<char16_t> exact(text.begin(), text.end());
  const std::u16string_view whole(exact.data(), exact.size());
  for (std::size_t offset = 0; offset <= whole.size() && offset < 40; ++offset) {
    const std::u16string_view tail = whole.substr(offset);
    const core::TextStats scalar = core::CountTextWith(tail, core::Kernel::Scalar);
    for (const core::Kernel kernel : core::RunnableKernels()) {
      FUZZ_CHECK(core::CountTextWith(tail, kernel) == scalar);
    }
    FUZZ_CHECK(scalar.characters + scalar.lines - 1 == static_cast<std::int64_t>(tail.size()));
    FUZZ_CHECK(scalar.bytes >= static_cast<std::int64_t>(tail.size()));
  }
  const core::TextStats all = core::CountText(whole);
  const std::size_t split = size == 0 ? 0 : data[0] % (whole.size() + 1);
  core::TextCounter counter;
  counter.Add(whole.substr(0, split));
  counter.Add(whole.substr(split));
  FUZZ_CHECK(counter.Total() == all);
  return 0;
}
