// The text of a clipboard's Unicode text block, as the program reads it when monitoring.
#pragma once

#include <cstddef>
#include <string>

namespace core {

// `bytes` is the whole memory block, which may be larger than the text it holds: it is read
// as UTF-16LE units (a last odd byte is ignored) and cut before the first NUL unit, if any.
// Line breaks and every other character stay as they are.
[[nodiscard]] std::u16string ClipboardBlockText(const unsigned char* bytes, std::size_t byteCount);

}  // namespace core
