// The stream decoder: the Shift_JIS, EUC-JP, ISO-2022-JP and UTF-7 decoders take pieces
// themselves; UTF-8 and UTF-16 are cut where no sequence can straddle, which is always within
// the last three bytes, and decoded whole.
#include "core/stream_decoder.h"

#include "core/decode.h"

namespace core {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The longest prefix of UTF-8 bytes after which decoding starts afresh whatever follows: just
// after an ASCII byte or after three continuation bytes (no sequence is longer than four), or
// just before a byte that is no continuation (a cut sequence is one U+FFFD either way).
std::size_t Utf8SafeLength(std::string_view bytes, bool last) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  if (last || n == 0 || b[n - 1] < 0x80) return n;
  if (n >= 3 && IsContinuation(b[n - 1]) && IsContinuation(b[n - 2]) && IsContinuation(b[n - 3])) {
    return n;
  }
  // One of the last three bytes is no continuation: cut before the last such byte.
  for (std::size_t p = n - 1;; --p) {
    if (!IsContinuation(b[p])) return p;
    if (p == 0) return 0;
  }
}

// Whole UTF-16 units, less a high surrogate at the end that the next piece may pair.
std::size_t Utf16SafeLength(std::string_view bytes, bool last) {
  if (last) return bytes.size();
  std::size_t p = bytes.size() & ~std::size_t{1};
  if (p >= 2 && (static_cast<unsigned char>(bytes[p - 1]) & 0xFC) == 0xD8) p -= 2;
  return p;
}

// Decodes a piece that is not the stream's start: a byte-order mark at its front is text, so
// a mark is put before it for the decoder to drop.
DecodeResult DecodeInside(DecodeResult (*decode)(std::string_view), std::string_view bom,
                          std::string_view bytes) {
  if (bytes.substr(0, bom.size()) != bom) return decode(bytes);
  std::string marked(bom);
  marked += bytes;
  return decode(marked);
}

}  // namespace

std::size_t StreamDecoder::DecodeSettled(std::string_view bytes, bool last, std::u16string& text) {
  DecodeResult result;
  result.text.swap(text);
  std::size_t settled = 0;
  switch (encoding_) {
    case Encoding::EucJp: settled = DecodeEucJpPiece(bytes, last, piece_, result); break;
    case Encoding::Jis: settled = DecodeIso2022JpPiece(bytes, last, jis_, result); break;
    case Encoding::Utf7: settled = DecodeUtf7Piece(bytes, last, utf7_, result); break;
    case Encoding::Utf8:
    case Encoding::Utf16Le: {
      const bool utf8 = encoding_ == Encoding::Utf8;
      settled = utf8 ? Utf8SafeLength(bytes, last) : Utf16SafeLength(bytes, last);
      if (settled == 0) break;
      const auto decode = utf8 ? DecodeUtf8 : DecodeUtf16Le;
      const std::string_view part = bytes.substr(0, settled);
      const std::string_view mark = atStart_ ? std::string_view() : utf8 ? "\xEF\xBB\xBF" : "\xFF\xFE";
      const bool marked = !mark.empty() && part.substr(0, mark.size()) == mark;
      const DecodeResult decoded = atStart_ ? decode(part) : DecodeInside(decode, mark, part);
      result.text += decoded.text;
      // From the stream's start, less the mark that was put in front.
      if (decoded.firstErrorOffset != kNoDecodeError) {
        result.firstErrorOffset = settled_ + decoded.firstErrorOffset - (marked ? mark.size() : 0);
      }
      break;
    }
    case Encoding::ShiftJis:
    case Encoding::None: settled = DecodeShiftJisPiece(bytes, last, piece_, result); break;
  }
  text.swap(result.text);
  malformed_ = malformed_ || result.firstErrorOffset != kNoDecodeError;
  if (firstError_ == kNoDecodeError) firstError_ = result.firstErrorOffset;
  settled_ += settled;
  if (settled > 0) atStart_ = false;
  return settled;
}

bool StreamDecoder::Decode(std::string_view piece, bool last, std::u16string& text) {
  std::string_view bytes = piece;
  if (!kept_.empty()) {
    joined_.assign(kept_);
    joined_ += piece;
    bytes = joined_;
  }
  const std::size_t settled = DecodeSettled(bytes, last, text);
  kept_.assign(bytes.substr(settled));
  return malformed_;
}

}  // namespace core
