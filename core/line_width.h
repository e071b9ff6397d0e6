// Lines too wide: each line's width in half cells (core/width.h), every character counted
// whatever the check boxes, because a space takes room on the line too, and the line break not.
// Subtitles hold 13 full-width characters a line, headlines 15.5.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace core {

// The widest limit a user can set: 1000 full-width characters.
inline constexpr std::int64_t kMaxLineWidthHalves = 2000;

struct WideLine {
  std::int64_t line = 0;    // from 1
  std::int64_t halves = 0;  // its width in half cells
  std::size_t offset = 0;   // where it starts in the text
  std::size_t units = 0;    // its length, the line break left out
};

// The lines wider than limitHalves, in order; none for a limit of 0 (no limit). A line ends at
// a CR LF, a lone CR or a lone LF.
[[nodiscard]] std::vector<WideLine> FindWideLines(std::u16string_view text, std::int64_t limitHalves);

// A limit as a user writes it, in full-width characters: "13", "15.5", "13.0", blanks around.
// Its halves, 0 to kMaxLineWidthHalves; nothing for a negative, a fraction other than .0 or .5,
// an exponent, more than that, or text.
[[nodiscard]] std::optional<std::int64_t> ParseLineWidthLimit(std::u16string_view text);
[[nodiscard]] std::optional<std::int64_t> ParseLineWidthLimit(std::string_view text);

}  // namespace core
