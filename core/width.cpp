// The units' own widths, summed for the grapheme count's width, and the figure's text.
#include "core/width.h"

#include <array>

namespace core::detail {

namespace {

// One bit per BMP unit, set when it is 2 wide: 8 KB, which stays in the first-level cache.
struct WideBits {
  std::array<std::uint64_t, 0x10000 / 64> bits{};
  WideBits() {
    for (char32_t u = 0; u < 0x10000; ++u) {
      if (WidthHalvesOf(u) == 2) bits[u >> 6] |= std::uint64_t{1} << (u & 63);
    }
  }
};

}  // namespace

std::int64_t SumUnitHalves(const char16_t* p, std::size_t size) {
  static const WideBits wide;
  std::uint64_t wideUnits = 0;
  for (std::size_t k = 0; k < size; ++k) wideUnits += (wide.bits[p[k] >> 6] >> (p[k] & 63)) & 1;
  return static_cast<std::int64_t>(size + wideUnits);
}

}  // namespace core::detail

namespace core {

std::string FullWidthText(std::int64_t halves) {
  std::string text = std::to_string(halves / 2);
  if (halves % 2 != 0) text += ".5";
  return text;
}

}  // namespace core
