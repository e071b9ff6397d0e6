// Reading a clipboard text block.
#include "core/clipboard_text.h"

namespace core {

std::u16string ClipboardBlockText(const unsigned char* bytes, std::size_t byteCount) {
  const std::size_t unitCount = byteCount / 2;
  std::u16string text;
  text.reserve(unitCount);
  for (std::size_t i = 0; i < unitCount; ++i) {
    // The low byte comes first, so bytes 0x42 0x30 give 0x3042 whatever the host's byte order or
    // the block's alignment.
    const auto unit = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (unit == u'\0') break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace core
