// The reading rules of the settings file's values.
#include "core/ini_value.h"

#include <limits>

namespace core {

std::int32_t ParseIniInt(std::u16string_view value) {
  std::size_t i = 0;
  while (i < value.size() && (value[i] == u' ' || value[i] == u'\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == u'+' || value[i] == u'-')) {
    negative = value[i] == u'-';
    ++i;
  }
  // The magnitude is kept in 64 bits and stops growing once it is past the 32-bit range, so
  // any number of digits is read without overflow.
  constexpr std::int64_t kBeyond = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
  std::int64_t magnitude = 0;
  for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
    if (magnitude < kBeyond) magnitude = magnitude * 10 + (value[i] - u'0');
  }
  const std::int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (signedValue < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(signedValue);
}

std::optional<std::int32_t> ParseIniWholeNumber(std::u16string_view value) {
  std::size_t end = value.size();
  while (end > 0 && (value[end - 1] == u' ' || value[end - 1] == u'\t')) --end;
  std::size_t i = 0;
  while (i < end && (value[i] == u' ' || value[i] == u'\t')) ++i;
  if (i < end && (value[i] == u'+' || value[i] == u'-')) ++i;
  const std::size_t digits = i;
  while (i < end && value[i] >= u'0' && value[i] <= u'9') ++i;
  if (i == digits || i != end) return std::nullopt;
  return ParseIniInt(value.substr(0, end));
}

std::u16string_view IniTextFromBuffer(std::u16string_view buffer) {
  const std::size_t nul = buffer.find(u'\0');
  std::u16string_view text = buffer.substr(0, nul);
  return text.substr(0, kIniTextMaxUnits);
}

}  // namespace core
