// The ruby count of a text given in pieces: the first byte picks the piece size (1 to 64
// units), the rest are units of the characters the rules look at. It is the whole walk's.
#include <string>

#include "core/ruby_stream.h"
#include "core/ruby_walker.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr char16_t kAlphabet[16] = {u'|',   0xFF5C, 0x300A, 0x300B, 0x5B57, 0x3042, u'\r', u'\n',
                                             u' ',   0x3000, u'\t', 0xD842, 0xDFB7, u'a',  0x3005, 0x4E00};
  const std::size_t piece = 1 + data[0] % 64;
  std::u16string text(size - 1, u'\0');
  for (std::size_t i = 1; i < size; ++i) text[i - 1] = kAlphabet[data[i] & 15];
  core::RubyStream stream;
  for (std::size_t at = 0; at < text.size(); at += piece) stream.Add(std::u16string_view(text).substr(at, piece));
  FUZZ_CHECK(stream.Removed() == core::detail::RubyRemoved(text));
  return 0;
}
