// The clipboard's text, read the way monitoring reads it.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// The clipboard's CF_UNICODETEXT, cut at its first NUL (core::ClipboardBlockText). Nothing when
// the clipboard cannot be opened, holds no text or its block cannot be locked: the caller then
// keeps what it has rather than taking an empty text for the clipboard's.
[[nodiscard]] std::optional<std::wstring> fGetClipText();

}  // namespace desktop
