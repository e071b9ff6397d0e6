// Limits of the character, line and byte counts: parsing and the over-limit test.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// A decimal number: optional blanks, an optional sign, digits with an optional fraction,
// optional blanks. Anything else (an empty text included) is no number.
[[nodiscard]] std::optional<double> ParseDecimal(std::u16string_view text);

enum class LimitVerdict {
  Normal,     // no limit, or the count is within it
  Over,       // the count is strictly greater than the limit
  NotANumber  // the count or the limit cannot be read: the recount stops at this box
};

// `limit` empty means no limit.
[[nodiscard]] LimitVerdict CheckLimit(std::u16string_view countText, std::u16string_view limit);

// A count over its limit, said in numbers: the limit as read ("100" for " +100.0 ") and how far
// the count passes it ("12", "0.5"), both plain decimal text.
struct LimitExcess {
  std::u16string limit;
  std::u16string excess;
};

// The excess of a count whose verdict is Over; nothing for any other verdict.
[[nodiscard]] std::optional<LimitExcess> OverLimitBy(std::u16string_view countText, std::u16string_view limit);

}  // namespace core
