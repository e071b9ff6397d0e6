// wchar_t is a UTF-16 unit on Windows: views of one are views of the other.
#pragma once

#include <string>
#include <string_view>

namespace win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

[[nodiscard]] inline std::u16string_view AsU16(std::wstring_view s) {
  return {reinterpret_cast<const char16_t*>(s.data()), s.size()};
}
[[nodiscard]] inline std::wstring_view AsWide(std::u16string_view s) {
  return {reinterpret_cast<const wchar_t*>(s.data()), s.size()};
}
[[nodiscard]] inline std::wstring ToWide(std::u16string_view s) { return std::wstring(AsWide(s)); }
[[nodiscard]] inline std::u16string ToU16(std::wstring_view s) { return std::u16string(AsU16(s)); }

}  // namespace win
