// The text of the version message.
#pragma once

#include <string>
#include <string_view>

namespace core {

struct VersionNumbers {
  int major = 0;
  int minor = 0;
  int revision = 0;
};

// "<title> Ver<major>.<minor>.<revision>", a tab, then the author line, on one line; each
// number in plain decimal without leading zeros.
[[nodiscard]] std::u16string VersionMessage(std::u16string_view title, VersionNumbers version);

}  // namespace core
