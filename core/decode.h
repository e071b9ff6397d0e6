// Bytes in one of the six encodings to UTF-16, and UTF-16 to UTF-8. Decoding never fails:
// each malformed or unmapped sequence becomes one U+FFFD, in the manner of the WHATWG
// Encoding Standard, and the result says where the first one was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/encoding.h"

namespace core {

inline constexpr std::size_t kNoDecodeError = static_cast<std::size_t>(-1);

struct DecodeResult {
  std::u16string text;
  std::size_t firstErrorOffset = kNoDecodeError;  // byte offset of the first bad sequence
};

[[nodiscard]] DecodeResult DecodeShiftJis(std::string_view bytes);   // code page 932
[[nodiscard]] DecodeResult DecodeEucJp(std::string_view bytes);      // with CP932 extensions
[[nodiscard]] DecodeResult DecodeIso2022Jp(std::string_view bytes);
[[nodiscard]] DecodeResult DecodeUtf8(std::string_view bytes);       // leading BOM dropped
[[nodiscard]] DecodeResult DecodeUtf7(std::string_view bytes);       // RFC 2152
[[nodiscard]] DecodeResult DecodeUtf16Le(std::string_view bytes);    // leading BOM dropped

// Encoding::None decodes as code page 932, like Shift_JIS.
[[nodiscard]] DecodeResult Decode(Encoding encoding, std::string_view bytes);

// Exact UTF-8; a lone surrogate becomes U+FFFD (EF BF BD). No byte-order mark.
[[nodiscard]] std::string EncodeUtf8(std::u16string_view text);

// True when the bytes are well-formed UTF-8 as a whole and hold at least one multi-byte
// sequence (a leading BOM counts as one).
[[nodiscard]] bool IsMultibyteUtf8(std::string_view bytes);

}  // namespace core
