// UTF-16 text to UTF-8 bytes, exact: surrogate pairs become four bytes and a lone surrogate
// becomes U+FFFD (EF BF BD). No byte-order mark.
#include "core/decode.h"
#include "core/utf16.h"

namespace core {

std::string EncodeUtf8(std::u16string_view text) {
  // Measure first, so the string is allocated once and at its final size.
  std::size_t byteCount = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit < 0x80) {
      byteCount += 1;
    } else if (unit < 0x800) {
      byteCount += 2;
    } else if (IsPairAt(text, i)) {
      byteCount += 4;
      ++i;
    } else {
      byteCount += 3;  // a lone surrogate is U+FFFD, three bytes too
    }
  }
  std::string bytes(byteCount, '\0');
  std::size_t at = 0;
  auto put = [&](unsigned value) { bytes[at++] = static_cast<char>(value); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned unit = text[i];
    if (unit < 0x80) {
      put(unit);
    } else if (unit < 0x800) {
      put(0xC0 | (unit >> 6));
      put(0x80 | (unit & 0x3F));
    } else if (IsPairAt(text, i)) {
      const char32_t codePoint = PairCodePoint(unit, text[i + 1]);
      put(0xF0 | (codePoint >> 18));
      put(0x80 | ((codePoint >> 12) & 0x3F));
      put(0x80 | ((codePoint >> 6) & 0x3F));
      put(0x80 | (codePoint & 0x3F));
      ++i;
    } else {
      unit = ReplaceLoneSurrogate(unit);
      put(0xE0 | (unit >> 12));
      put(0x80 | ((unit >> 6) & 0x3F));
      put(0x80 | (unit & 0x3F));
    }
  }
  return bytes;
}

}  // namespace core
