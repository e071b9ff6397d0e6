// Which characters code page 932 holds: the set behind the details window's list of what a
// Shift_JIS save would lose.
#pragma once

#include <cstdint>

namespace core {

// True when encoding the character to code page 932 without best fit and decoding the bytes
// gives it back: exactly the characters the Shift_JIS decoder produces from some byte sequence.
// Surrogate code points and everything outside the BMP are not held.
[[nodiscard]] bool IsInCp932(char32_t codePoint);

namespace detail {
// One bit per BMP code point, set when held; 2048 words, built once from the decoder's tables.
[[nodiscard]] const std::uint32_t* Cp932HeldBits();
// The same as one byte per BMP code point, 1 when held: a scan that tests every unit reads one
// byte where the bits take two loads and a shift.
[[nodiscard]] const std::uint8_t* Cp932HeldBytes();
}  // namespace detail

}  // namespace core
