// What the fuzz targets share: a check that stops the run with a message (libFuzzer then
// saves the input), input copied into buffers of exactly its size, and UTF-16 text from bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condition)                                                          \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (0)

namespace fuzz {

// The bytes in a buffer of their own size, so that AddressSanitizer sees a read past the end.
class ExactBytes {
 public:
  ExactBytes(const std::uint8_t* data, std::size_t size)
      : buffer_(new char[size == 0 ? 1 : size]), size_(size) {
    if (size != 0) std::memcpy(buffer_.get(), data, size);
  }
  [[nodiscard]] std::string_view View() const { return std::string_view(buffer_.get(), size_); }

 private:
  std::unique_ptr<char[]> buffer_;
  std::size_t size_;
};

// Pairs of bytes as little-endian UTF-16 units; an odd last byte is left out.
inline std::u16string UnitsFromBytes(const std::uint8_t* data, std::size_t size) {
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return text;
}

// Every lone CR and lone LF as CR LF, one unit at a time: the reference of the normalisers.
template <typename Text>
Text NormalizeBreaksReference(const Text& text, bool replaceNuls) {
  using Unit = typename Text::value_type;
  Text out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Unit u = text[i];
    if (u == Unit('\r')) {
      out += Unit('\r');
      out += Unit('\n');
      if (i + 1 < text.size() && text[i + 1] == Unit('\n')) ++i;
    } else if (u == Unit('\n')) {
      out += Unit('\r');
      out += Unit('\n');
    } else if (replaceNuls && u == Unit(0)) {
      out += static_cast<Unit>(0xFFFD);
    } else {
      out += u;
    }
  }
  return out;
}

// No CR without an LF after it, no LF without a CR before it.
template <typename Text>
bool HasOnlyCrLfBreaks(const Text& text) {
  using Unit = typename Text::value_type;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == Unit('\r') && (i + 1 == text.size() || text[i + 1] != Unit('\n'))) return false;
    if (text[i] == Unit('\n') && (i == 0 || text[i - 1] != Unit('\r'))) return false;
  }
  return true;
}

}  // namespace fuzz
