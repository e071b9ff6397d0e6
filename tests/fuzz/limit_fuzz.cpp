// The limit parser on any text: it accepts exactly the decimal numbers (blanks, a sign,
// digits with a fraction, blanks), never answers NaN, and the over-limit test agrees with the
// numbers it parsed.
#include <cmath>
#include <string>

#include "core/limit.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsDecimal(std::u16string_view t) {
  std::size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == u'.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  while (i < t.size() && IsBlank(t[i])) ++i;
  return digits > 0 && i == t.size();
}

// Bytes as text: the units that matter to the parser are likely, the others possible.
std::u16string TextFromBytes(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    text += b == 0xE3 ? u'\u3000' : b >= 0xF0 ? static_cast<char16_t>(0x3000 + b) : static_cast<char16_t>(b);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
  const std::u16string count = TextFromBytes(data, cut);
  const std::u16string limit = TextFromBytes(data + cut, size - cut);
  const auto parsedCount = core::ParseDecimal(count);
  const auto parsedLimit = core::ParseDecimal(limit);
  FUZZ_CHECK(parsedCount.has_value() == IsDecimal(count));
  FUZZ_CHECK(parsedLimit.has_value() == IsDecimal(limit));
  if (parsedCount) FUZZ_CHECK(!std::isnan(*parsedCount));
  const core::LimitVerdict verdict = core::CheckLimit(count, limit);
  if (limit.empty()) {
    FUZZ_CHECK(verdict == core::LimitVerdict::Normal);
  } else if (!parsedCount || !parsedLimit) {
    FUZZ_CHECK(verdict == core::LimitVerdict::NotANumber);
  } else {
    FUZZ_CHECK((verdict == core::LimitVerdict::Over) == (*parsedCount > *parsedLimit));
  }
  return 0;
}
