// The decoders taken a piece at a time, for a stream read in blocks: each call decodes what
// its piece settles and says how many bytes that was; the rest (a sequence the next piece may
// complete) comes again at the front of the next piece. The last piece settles everything.
// Decoding whole is one last piece, so the two can never differ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/decode.h"

namespace core {

// Appends the units of the settled bytes to result.text and returns their number of bytes.
// Error offsets are counted from the piece's start.
[[nodiscard]] std::size_t DecodeShiftJisPiece(std::string_view bytes, bool last, DecodeResult& result);
[[nodiscard]] std::size_t DecodeEucJpPiece(std::string_view bytes, bool last, DecodeResult& result);

// What ISO-2022-JP carries from one piece to the next: the set the last escape sequence chose
// and whether SO is in force.
struct Iso2022JpState {
  enum class Set : std::uint8_t { Ascii, Katakana, Jis0208, Jis0212 };
  Set designated = Set::Ascii;
  bool shiftedOut = false;
};
[[nodiscard]] std::size_t DecodeIso2022JpPiece(std::string_view bytes, bool last, Iso2022JpState& state,
                                               DecodeResult& result);

// What UTF-7 carries: an open base64 run with its bits not yet written and a high surrogate
// waiting for its low one. Offsets are from the stream's start, so error offsets are too.
struct Utf7State {
  std::size_t offset = 0;      // bytes settled by the earlier pieces
  bool inBase64 = false;
  bool runEmpty = false;       // no base64 byte since the "+"
  std::uint32_t bits = 0;      // the low bitCount bits are not yet written
  unsigned bitCount = 0;
  unsigned highSurrogate = 0;
  std::size_t shiftOffset = 0;  // the "+" of the run
  std::size_t highOffset = 0;   // the byte that completed the high surrogate
};
[[nodiscard]] std::size_t DecodeUtf7Piece(std::string_view bytes, bool last, Utf7State& state,
                                          DecodeResult& result);

}  // namespace core
