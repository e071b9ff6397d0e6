// What the settings file's integer keys accept: each key has a range, and a value read from
// outside it is skipped (the target keeps what it had), brought to the nearest end, or replaced
// by the key's default.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace core {

enum class WindowState : std::int32_t { Normal = 0, Minimized = 1, Maximized = 2 };

// What a value outside the range gives.
enum class OutOfRange {
  Skip,     // nothing
  Clamp,    // the nearest end of the range
  Default,  // the key's default
};

struct IniRange {
  std::int32_t minimum = std::numeric_limits<std::int32_t>::min();
  std::int32_t maximum = std::numeric_limits<std::int32_t>::max();
  OutOfRange below = OutOfRange::Skip;
  OutOfRange above = OutOfRange::Skip;
};

// `value` as its key's range and default judge it; nothing when it is to be skipped.
[[nodiscard]] constexpr std::optional<std::int32_t> JudgeIniInt(std::int32_t value, const IniRange& range,
                                                                std::int32_t defaultValue) {
  const bool isBelow = value < range.minimum;
  if (!isBelow && value <= range.maximum) return value;
  switch (isBelow ? range.below : range.above) {
    case OutOfRange::Clamp:
      return isBelow ? range.minimum : range.maximum;
    case OutOfRange::Default:
      return defaultValue;
    case OutOfRange::Skip:
      break;
  }
  return std::nullopt;
}

// The largest font size applied: a glyph of 100,000 points would ask the system for bitmaps
// of gigabytes.
inline constexpr std::int32_t kMaxFontSize = 72;

}  // namespace core
