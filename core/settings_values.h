// What each key of the settings file accepts: a value its target rejects is skipped, so the
// target keeps what it had.
#pragma once

#include <cstdint>
#include <optional>

namespace core {

enum class WindowState : std::int32_t { Normal = 0, Minimized = 1, Maximized = 2 };

// WinState: 0, 1 or 2.
[[nodiscard]] std::optional<WindowState> WindowStateFromIni(std::int32_t value);
// CrLf, LSp, USp, Tab: 0 unchecked, 1 checked, 2 grayed.
[[nodiscard]] std::optional<int> CheckStateFromIni(std::int32_t value);

// FontSize: sizes outside the dialog's list are applied too, but a size below one point is
// no size at all and is skipped, and one above kMaxFontSize is brought down to it: a glyph of
// 100,000 points would ask the system for bitmaps of gigabytes.
inline constexpr std::int32_t kMaxFontSize = 72;
[[nodiscard]] std::optional<float> FontSizeFromIni(std::int32_t value);

}  // namespace core
