// Reading CF_UNICODETEXT through the clipboard's owners.
#include "desktop/clipboard_text.h"

#include <windows.h>

#include "core/clipboard_text.h"
#include "win/clipboard.h"
#include "win/wide.h"

namespace desktop {

std::optional<std::wstring> fGetClipText() {
  // No owner window: reading does not take the clipboard over.
  win::ClipboardGuard clipboard(nullptr);
  if (!clipboard.IsOpen()) return std::nullopt;
  HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return std::nullopt;
  win::GlobalLockGuard lock(data);
  if (lock.Get() == nullptr) return std::nullopt;
  // The block may be larger than the text; the reader stops at the first NUL.
  const std::u16string text =
      core::ClipboardBlockText(static_cast<const unsigned char*>(lock.Get()), lock.ByteCount());
  return win::ToWide(text);
}

}  // namespace desktop
