// Which of the six encodings a file's bytes are written in, judged from its first 1000 bytes
// by six scorers, one per encoding. Detection reads only the bytes: no name, locale or setting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The score that means a scorer found its signature (an escape sequence or a byte-order mark).
inline constexpr std::int16_t CertainScore = 9999;

// The EncodingCode of the bytes: "SJIS", "JIS", "EUC", "UTF8", "UTF7" or "UNICODE", and "" for
// no bytes. Reads at most the first 1000 bytes and five bytes of lookahead after them.
[[nodiscard]] std::string fDetectEncoding(std::string_view bytes);

// The scorers scan the bytes at indices 0..a and may read lookahead up to the end of the buffer.
// Each returns points * 100 / (2 * (a + 1)) rounded half to even (the UTF-16 scorer halves that
// once more, dropping the fraction), or CertainScore. An `a` past the last byte is taken as the
// last byte; an empty buffer scores 0.
[[nodiscard]] std::int16_t fScoreJIS(std::string_view bytes, std::size_t a);
[[nodiscard]] std::int16_t fScoreUnicode(std::string_view bytes, std::size_t a);
[[nodiscard]] std::int16_t fScoreUTF8(std::string_view bytes, std::size_t a);
[[nodiscard]] std::int16_t fScoreUTF7(std::string_view bytes, std::size_t a);
[[nodiscard]] std::int16_t fScoreSJIS(std::string_view bytes, std::size_t a);
[[nodiscard]] std::int16_t fScoreEUC(std::string_view bytes, std::size_t a);

}  // namespace core
