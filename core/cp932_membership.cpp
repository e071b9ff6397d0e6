// The code page 932 membership bitmap, built from the same tables the Shift_JIS decoder reads,
// so the two can never disagree.
#include "core/cp932_membership.h"

#include <array>
#include <cstddef>

#include "core/cp932_table.inc"

namespace core {
namespace {

using HeldBits = std::array<std::uint32_t, 2048>;

HeldBits BuildHeldBits() {
  HeldBits bits{};
  auto hold = [&bits](char32_t c) { bits[c >> 5] |= std::uint32_t{1} << (c & 31); };
  for (char32_t c = 0; c < 0x80; ++c) hold(c);
  for (char32_t c = 0xFF61; c <= 0xFF9F; ++c) hold(c);  // half-width katakana, 0xA1-0xDF
  // The single bytes Windows maps beyond glibc's table (see the Shift_JIS decoder).
  for (char32_t c : {0x0080u, 0xF8F0u, 0xF8F1u, 0xF8F2u, 0xF8F3u}) hold(c);
  for (char16_t unit : kCp932Table) {
    if (unit != 0) hold(unit);
  }
  return bits;
}

using HeldBytes = std::array<std::uint8_t, 0x10000>;

HeldBytes BuildHeldBytes(const std::uint32_t* bits) {
  HeldBytes bytes{};
  for (std::size_t c = 0; c < bytes.size(); ++c) bytes[c] = static_cast<std::uint8_t>((bits[c >> 5] >> (c & 31)) & 1u);
  return bytes;
}

}  // namespace

namespace detail {
const std::uint32_t* Cp932HeldBits() {
  static const HeldBits bits = BuildHeldBits();
  return bits.data();
}

const std::uint8_t* Cp932HeldBytes() {
  static const HeldBytes bytes = BuildHeldBytes(Cp932HeldBits());
  return bytes.data();
}
}  // namespace detail

bool IsInCp932(char32_t codePoint) {
  if (codePoint > 0xFFFF) return false;
  return ((detail::Cp932HeldBits()[codePoint >> 5] >> (codePoint & 31)) & 1u) != 0;
}

}  // namespace core
