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

// Every piece function has one shape: the piece, whether it ends the stream, the state the
// last piece left and the result to append to. It appends the units of the settled bytes to
// result.text, returns their number of bytes and adds it to state.offset. Error offsets count
// from the stream's start (state.offset and the place in the piece), so decoding in pieces
// notes the first error where decoding whole does.
struct PieceState {
  std::size_t offset = 0;  // bytes settled by the earlier pieces
};
[[nodiscard]] std::size_t DecodeShiftJisPiece(std::string_view bytes, bool last, PieceState& state,
                                              DecodeResult& result);
[[nodiscard]] std::size_t DecodeEucJpPiece(std::string_view bytes, bool last, PieceState& state,
                                           DecodeResult& result);

// What ISO-2022-JP carries from one piece to the next: the set the last escape sequence chose
// and whether SO is in force.
struct Iso2022JpState : PieceState {
  enum class Set : std::uint8_t { Ascii, Katakana, Jis0208, Jis0212 };
  Set designated = Set::Ascii;
  bool shiftedOut = false;
};
[[nodiscard]] std::size_t DecodeIso2022JpPiece(std::string_view bytes, bool last, Iso2022JpState& state,
                                               DecodeResult& result);

// What UTF-7 carries: an open base64 run with its bits not yet written and a high surrogate
// waiting for its low one (both noted by their offsets in the stream).
struct Utf7State : PieceState {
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
