// Surrogates, written once: the tests of a UTF-16 unit, a pair's code point, and the one rule
// for a lone surrogate, which stands for U+FFFD wherever text is written out or shown.
#pragma once

#include <cstddef>
#include <string_view>

namespace core {

inline constexpr char16_t kReplacementChar = 0xFFFD;

// Of a UTF-16 unit (a char16_t, or a unit a decoder has put together).
constexpr bool IsHighSurrogate(char32_t unit) { return (unit & 0xFFFFFC00u) == 0xD800u; }
constexpr bool IsLowSurrogate(char32_t unit) { return (unit & 0xFFFFFC00u) == 0xDC00u; }
// Of a unit or a code point: U+D800-DFFF, which no scalar value is.
constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

constexpr char32_t PairCodePoint(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// text[i] and text[i + 1] are a high and a low surrogate.
constexpr bool IsPairAt(std::u16string_view text, std::size_t i) {
  return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
}

// A lone surrogate (a code point the text holds on its own) has no UTF-8 form and no glyph:
// it is written and shown as U+FFFD. Any other code point stays.
constexpr char32_t ReplaceLoneSurrogate(char32_t c) { return IsSurrogate(c) ? kReplacementChar : c; }

}  // namespace core
