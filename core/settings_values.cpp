// The settings keys' accepted values.
#include "core/settings_values.h"

namespace core {

// The range test must precede the cast, which checks nothing: 3 would become a WindowState that
// matches no enumerator.
std::optional<WindowState> WindowStateFromIni(std::int32_t value) {
  if (value < 0 || value > 2) return std::nullopt;
  return static_cast<WindowState>(value);
}

std::optional<int> CheckStateFromIni(std::int32_t value) {
  if (value < 0 || value > 2) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<float> FontSizeFromIni(std::int32_t value) {
  if (value < 1) return std::nullopt;
  // Too large is clamped while too small was refused: 100 gives 72.0f, 0 nothing.
  if (value > kMaxFontSize) value = kMaxFontSize;
  return static_cast<float>(value);
}

}  // namespace core
