// Shift_JIS as code page 932: what Windows' MultiByteToWideChar(932) gives, NEC and IBM
// extensions and the user-defined area (0xF040-0xF9FC to U+E000-U+E757) included. Malformed
// input follows the WHATWG Encoding Standard's Shift_JIS decoder.
#include "core/cp932_table.inc"
#include "core/decode.h"
#include "core/decode_piece.h"
#include "core/decoder_common.h"

namespace core {
namespace {

// Single bytes that glibc's CP932 rejects but Windows maps: 0x80 to U+0080, 0xA0 to U+F8F0
// and 0xFD-0xFF to U+F8F1-U+F8F3. The differential test lists them as our deliberate
// differences from glibc.
char16_t WindowsSingleByte(unsigned byte) {
  if (byte == 0x80) return 0x0080;
  if (byte == 0xA0) return 0xF8F0;
  return static_cast<char16_t>(0xF8F1 + (byte - 0xFD));
}

bool IsLeadByte(unsigned byte) { return (byte - 0x81u) < 0x1Fu || (byte - 0xE0u) < 0x1Du; }

// Trail bytes are 0x40-0x7E and 0x80-0xFC.
bool IsTrailByte(unsigned byte) { return (byte - 0x40u) < 0xBDu && byte != 0x7F; }

// In arithmetic, not choices: trail < 0x7F is a coin toss in Japanese text, and a compiler
// that makes it a branch mispredicts every other character.
std::size_t TableIndex(unsigned lead, unsigned trail) {
  const unsigned row = lead - 0x81u - (static_cast<unsigned>(lead >= 0xA0) << 6);  // 0xC1 from 0xE0
  const unsigned column = trail - 0x40u - static_cast<unsigned>(trail > 0x7E);
  return static_cast<std::size_t>(row) * 188u + column;
}

}  // namespace

std::size_t DecodeShiftJisPiece(std::string_view bytes, bool last, PieceState& state,
                                DecodeResult& result) {
  // An ASCII run, or a run of other characters until the next ASCII byte (the trail byte of
  // its last one may lie past the block). A lead byte that ends the piece waits for its trail.
  return DecodeInPieces(bytes, last, state.offset, result,
                        [](const PieceCursor& c, const unsigned char*& in, char16_t*& out) {
    if (*in < 0x80) {
      const std::size_t run = WidenAscii(in, c.blockEnd, out);
      in += run;
      out += run;
      return true;
    }
    const unsigned char* const blockEnd = c.blockEnd;
    const unsigned char* const end = c.end;
    while (in < blockEnd) {
      const unsigned byte = *in;
      if (byte < 0x80) break;
      if ((byte - 0xA1u) < 0x3Fu) {  // half-width katakana
        *out++ = static_cast<char16_t>(byte + (0xFF61 - 0xA1));
        ++in;
        continue;
      }
      if (!IsLeadByte(byte)) {
        *out++ = WindowsSingleByte(byte);
        ++in;
        continue;
      }
      if (end - in >= 2) {
        const unsigned trail = in[1];
        if (IsTrailByte(trail)) {
          const char16_t unit = kCp932Table[TableIndex(byte, trail)];
          if (unit != 0) {
            *out++ = unit;
            in += 2;
            continue;
          }
        }
        // An ASCII byte after a bad lead byte is read again as ASCII, not swallowed.
        c.Bad(in, out, trail < 0x80 ? 1 : 2);
        continue;
      }
      if (!c.last) return false;
      c.Bad(in, out, 1);  // a lead at the end
    }
    return true;
  });
}

DecodeResult DecodeShiftJis(std::string_view bytes) {
  DecodeResult result;
  PieceState state;
  (void)DecodeShiftJisPiece(bytes, true, state, result);
  return result;
}

}  // namespace core
