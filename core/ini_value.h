// How the values of the settings file read: integer keys, text keys, on/off keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// A text value is read into a buffer of this many units, its final NUL included, so at most
// kIniTextMaxUnits units of it arrive.
inline constexpr std::size_t kIniBufferUnits = 32767;
inline constexpr std::size_t kIniTextMaxUnits = kIniBufferUnits - 1;

// An integer key: blanks, an optional sign, then the leading decimal digits; reading stops at
// the first other character, so "12.7" is 12, "3px" is 3 and a value without digits is 0.
// Digits past the 32-bit range give its nearest end instead of wrapping round.
[[nodiscard]] std::int32_t ParseIniInt(std::u16string_view value);
// A key read whole: blanks, an optional sign, digits, blanks and nothing else, so "1e9" and
// "12.7" are no number; digits past the 32-bit range give its nearest end.
[[nodiscard]] std::optional<std::int32_t> ParseIniWholeNumber(std::u16string_view value);

// The text that a filled read buffer holds: up to its first NUL, at most kIniTextMaxUnits.
[[nodiscard]] std::u16string_view IniTextFromBuffer(std::u16string_view buffer);

// On/off keys: any non-zero value means on; on is written as -1, off as 0.
[[nodiscard]] constexpr bool IniIsOn(std::int32_t value) { return value != 0; }
[[nodiscard]] constexpr std::int32_t IniOnOff(bool on) { return on ? -1 : 0; }

}  // namespace core
