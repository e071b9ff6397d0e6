// The version message's text.
#include "core/version_text.h"

#include "core/texts_ja.h"

namespace core {
namespace {
// std::to_string gives only ASCII digits, with a leading minus for a negative number, so each char
// widens unchanged to one UTF-16 unit: 12 becomes u"12".
std::u16string Decimal(int number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}
}  // namespace

std::u16string VersionMessage(std::u16string_view title, VersionNumbers version) {
  std::u16string text(title);
  text += u" Ver";
  text += Decimal(version.major) + u'.' + Decimal(version.minor) + u'.' + Decimal(version.revision);
  text += u'\t';
  text += texts::kVersionAuthor;
  return text;
}

}  // namespace core
