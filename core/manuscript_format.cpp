// Reading and naming page formats.
#include "core/manuscript_format.h"

namespace core {
namespace {

// Digits of one side; at most three, so that no value can overflow on the way to the range test.
template <typename Char>
std::optional<int> ParseSide(std::basic_string_view<Char> digits) {
  // Leading zeros count as digits: "020" is 20, but "0020" is refused for its length.
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  int value = 0;
  for (Char c : digits) {
    if (c < Char('0') || c > Char('9')) return std::nullopt;
    value = value * 10 + static_cast<int>(c - Char('0'));
  }
  if (!IsManuscriptSide(value)) return std::nullopt;
  return value;
}

// `times` is the multiplication sign in the text's own encoding, two units in UTF-8 and one in
// UTF-16, hence the separate sepLength.
template <typename Char>
std::optional<ManuscriptFormat> ParseWith(std::basic_string_view<Char> text,
                                          std::basic_string_view<Char> times) {
  std::size_t cut = std::basic_string_view<Char>::npos;
  std::size_t sepLength = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == Char('x') || text[k] == Char('X')) {
      cut = k;
      sepLength = 1;
      // The first separator decides. In "1x2x3" the right side becomes "2x3", which ParseSide
      // refuses at its "x".
      break;
    }
    if (text.substr(k, times.size()) == times) {
      cut = k;
      sepLength = times.size();
      break;
    }
  }
  if (cut == std::basic_string_view<Char>::npos) return std::nullopt;
  const std::optional<int> columns = ParseSide(text.substr(0, cut));
  // The cut plus its length never passes the end, so substr cannot throw; "42x" yields an empty
  // side, which is no format.
  const std::optional<int> rows = ParseSide(text.substr(cut + sepLength));
  if (!columns || !rows) return std::nullopt;
  return ManuscriptFormat{*columns, *rows};
}

}  // namespace

std::optional<ManuscriptFormat> ParseManuscriptFormat(std::string_view text) {
  return ParseWith(text, std::string_view("\xC3\x97"));  // U+00D7 in UTF-8
}

std::optional<ManuscriptFormat> ParseManuscriptFormat(std::u16string_view text) {
  return ParseWith(text, std::u16string_view(u"\u00D7"));
}

ManuscriptFormat ManuscriptFormatFromSettings(long long columns, long long rows) {
  ManuscriptFormat format;
  // The range is tested before the narrowing cast; otherwise 4294967316 would wrap to 20 and pass
  // as a valid side.
  if (IsManuscriptSide(columns)) format.columns = static_cast<int>(columns);
  if (IsManuscriptSide(rows)) format.rows = static_cast<int>(rows);
  return format;
}

ManuscriptFormat UsableManuscriptFormat(const ManuscriptFormat& format) {
  // Sides in range pass through unchanged, so applying this twice gives the same format as once.
  return ManuscriptFormatFromSettings(format.columns, format.rows);
}

std::string ManuscriptFormatName(const ManuscriptFormat& format) {
  // No range check here: a format with a side outside 1-200 gets a name that ParseManuscriptFormat
  // refuses.
  return std::to_string(format.columns) + "x" + std::to_string(format.rows);
}

}  // namespace core
