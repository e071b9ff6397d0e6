// The details figures of a text given in pieces: the first byte picks how much is scanned at a
// time and the pieces' size (1 to 64 units each), the rest are units of the characters the
// figures' rules look at. Every figure is the whole text's.
#include <string>

#include "core/text_details.h"
#include "core/text_stats.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static constexpr char16_t kAlphabet[32] = {
      u'a',   u'\r',  u'\n',  u' ',   u'\t',  u'|',   0x300A, 0x300B, 0x3000, 0x3042, 0x3002,
      0x300D, 0x5B57, 0x0301, 0x3099, 0x200D, 0xFE0F, 0x0600, 0x1100, 0x1161, 0xD83D, 0xDE00,
      0xD83C, 0xDDEF, 0xD842, 0xDFB7, 0xFF71, 0xFF9E, 0x00E9, 0x0000, 0xFF5C, 0x2019};
  const std::size_t chunk = 1 + data[0] % 64;
  const std::size_t piece = 1 + data[1] % 64;
  std::u16string text(size - 2, u'\0');
  for (std::size_t i = 2; i < size; ++i) text[i - 2] = kAlphabet[data[i] & 31];
  core::ManuscriptFormat format;
  format.columns = 1 + data[0] / 64 * 7;
  const core::TextStats counted = core::CountText(text);
  const core::TextFigures whole = core::MeasureCountedText(text, counted, format);
  core::DetailsStream stream(format, core::BestKernel(), chunk);
  for (std::size_t at = 0; at < text.size(); at += piece) stream.Add(std::u16string_view(text).substr(at, piece));
  const core::TextFigures f = stream.Finish(counted);
  FUZZ_CHECK(f.utf8Bytes == whole.utf8Bytes && f.utf16Bytes == whole.utf16Bytes);
  FUZZ_CHECK(f.fullWidth == whole.fullWidth && f.halfWidth == whole.halfWidth);
  FUZZ_CHECK(f.manuscript.rows == whole.manuscript.rows);
  FUZZ_CHECK(f.withoutRuby == whole.withoutRuby);
  FUZZ_CHECK(f.graphemes == whole.graphemes);
  return 0;
}
