// A window's text as a string.
#pragma once

#include <windows.h>

#include <string>

namespace win {

// The whole text of `window` (a caption, or an edit control's contents); empty when it has none.
[[nodiscard]] inline std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return text;
}

}  // namespace win
