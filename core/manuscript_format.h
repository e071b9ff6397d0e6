// The page format of the manuscript-paper layout (so many cells a row, so many rows a page), and
// the one way a written format ("42x34", "42×34") or a pair of settings values becomes one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

struct ManuscriptFormat {
  static constexpr int kMinSide = 1;
  static constexpr int kMaxSide = 200;
  static constexpr int kDefaultSide = 20;

  int columns = kDefaultSide;  // cells a row
  int rows = kDefaultSide;     // rows a page

  friend bool operator==(const ManuscriptFormat& a, const ManuscriptFormat& b) {
    return a.columns == b.columns && a.rows == b.rows;
  }
  friend bool operator!=(const ManuscriptFormat& a, const ManuscriptFormat& b) { return !(a == b); }
};

[[nodiscard]] constexpr bool IsManuscriptSide(long long value) {
  return value >= ManuscriptFormat::kMinSide && value <= ManuscriptFormat::kMaxSide;
}

// "COLUMNSxROWS" in decimal digits, the separator "x", "X" or U+00D7 (in UTF-8), each side
// 1-200; anything else (a sign, a space, a third number, 0, 201) is no format.
[[nodiscard]] std::optional<ManuscriptFormat> ParseManuscriptFormat(std::string_view text);
// The same for the window's own text.
[[nodiscard]] std::optional<ManuscriptFormat> ParseManuscriptFormat(std::u16string_view text);

// PageCols and PageRows as read from the settings file: a side outside 1-200 (a hand edit) is 20,
// the other side keeps its value.
[[nodiscard]] ManuscriptFormat ManuscriptFormatFromSettings(long long columns, long long rows);

// The format itself when both sides are in range, else as ManuscriptFormatFromSettings reads it:
// what the layout uses, so that a format made by hand with a side of 0 can neither divide by zero
// nor lay out rows of no cells for ever.
[[nodiscard]] ManuscriptFormat UsableManuscriptFormat(const ManuscriptFormat& format);

// "42x34": the CLI's page_format and the form ParseManuscriptFormat reads back.
[[nodiscard]] std::string ManuscriptFormatName(const ManuscriptFormat& format);

// What a usage message lists as allowed.
inline constexpr const char* kManuscriptFormatHelp =
    "COLUMNSxROWS, each from 1 to 200, such as 20x20 or 42x34";

}  // namespace core
