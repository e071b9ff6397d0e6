// The count without ruby notation on any text: it is the count of the text the rules leave,
// never above the plain count, with the same lines, on every kernel.
#include <string>

#include "core/ruby_notation.h"
#include "core/text_stats.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each byte one unit of the characters the rules look at, so marks meet often.
  static constexpr char16_t kAlphabet[16] = {u'|',   0xFF5C, 0x300A, 0x300B, 0x5B57, 0x3042, u'\r', u'\n',
                                             u' ',   0x3000, u'\t', 0xD842, 0xDFB7, u'a',  0x3005, 0x4E00};
  std::u16string text(size, u'\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = kAlphabet[data[i] & 15];
  const core::TextStats plain = core::CountText(text);
  const core::TextStats without = core::CountWithoutRuby(text);
  FUZZ_CHECK(without.characters <= plain.characters);
  FUZZ_CHECK(without.bytes <= plain.bytes);
  FUZZ_CHECK(without.lines == plain.lines);
  FUZZ_CHECK(without == core::CountText(core::StripRubyNotation(text)));
  for (const core::Kernel kernel : core::RunnableKernels()) {
    FUZZ_CHECK(core::CountWithoutRubyWith(text, kernel) == without);
  }
  return 0;
}
