// Limits are compared as decimal numbers, as the program always did: "100" and " +100.0 "
// are the same limit, and a limit that is not a number stops the count at its box.
#include "core/limit.h"

#include <cmath>
#include <cstdio>

namespace core {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whole numbers without a fraction; others with up to six decimals, trailing zeros dropped.
std::u16string DecimalText(double value) {
  char buffer[64];
  const double whole = std::round(value);
  if (std::fabs(value - whole) < 1e-9) {
    std::snprintf(buffer, sizeof buffer, "%.0f", whole == 0 ? 0.0 : whole);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    char* end = buffer + std::char_traits<char>::length(buffer);
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    *end = '\0';
  }
  return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

}  // namespace

std::optional<double> ParseDecimal(std::u16string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  double value = 0;
  std::size_t digits = 0;
  for (; i < n && IsDigit(text[i]); ++i, ++digits) value = value * 10 + (text[i] - u'0');
  if (i < n && text[i] == u'.') {
    ++i;
    double scale = 0.1;
    for (; i < n && IsDigit(text[i]); ++i, ++digits, scale /= 10) value += (text[i] - u'0') * scale;
  }
  if (digits == 0) return std::nullopt;
  while (i < n && IsBlank(text[i])) ++i;
  if (i != n) return std::nullopt;
  return negative ? -value : value;
}

LimitVerdict CheckLimit(std::u16string_view countText, std::u16string_view limit) {
  if (limit.empty()) return LimitVerdict::Normal;
  const auto count = ParseDecimal(countText);
  if (!count) return LimitVerdict::NotANumber;
  const auto bound = ParseDecimal(limit);
  if (!bound) return LimitVerdict::NotANumber;
  return *count > *bound ? LimitVerdict::Over : LimitVerdict::Normal;
}

std::optional<LimitExcess> OverLimitBy(std::u16string_view countText, std::u16string_view limit) {
  if (CheckLimit(countText, limit) != LimitVerdict::Over) return std::nullopt;
  const double count = *ParseDecimal(countText);
  const double bound = *ParseDecimal(limit);
  return LimitExcess{DecimalText(bound), DecimalText(count - bound)};
}

}  // namespace core
