// Decoding a byte stream that arrives in pieces of any size (a file read in blocks) into the
// same text as decoding it whole.
#pragma once

#include <string>
#include <string_view>

#include "core/decode_piece.h"
#include "core/encoding.h"

namespace core {

class StreamDecoder {
 public:
  explicit StreamDecoder(Encoding encoding) : encoding_(encoding) {}

  // Appends the text of the next piece to `text`. A sequence the piece may have cut (at most
  // a few bytes) is kept and decoded with the next piece; `last` decodes everything. Says
  // whether the bytes settled so far held a malformed sequence.
  bool Decode(std::string_view piece, bool last, std::u16string& text);
  // The stream offset of the first malformed sequence settled so far, as decoding the whole
  // stream would give it; kNoDecodeError when there is none.
  [[nodiscard]] std::size_t firstErrorOffset() const { return firstError_; }

 private:
  std::size_t DecodeSettled(std::string_view bytes, bool last, std::u16string& text);

  Encoding encoding_;
  std::string kept_;      // the cut sequence of the last piece
  std::string joined_;    // the kept bytes and the next piece, when there were kept bytes
  bool atStart_ = true;   // nothing settled yet: a byte-order mark here is dropped
  bool malformed_ = false;
  std::size_t firstError_ = kNoDecodeError;
  std::size_t settled_ = 0;  // bytes settled so far
  PieceState piece_;         // Shift_JIS and EUC-JP
  Iso2022JpState jis_;
  Utf7State utf7_;
};

}  // namespace core
