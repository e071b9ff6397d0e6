// EUC-JP with code page 932's JIS X 0208 mapping and its NEC and IBM extensions in EUC form,
// as glibc's EUC-JP-MS decodes it: half-width katakana after 0x8E, JIS X 0212 after 0x8F,
// and the user-defined area in rows 0xF5-0xFE of both. Malformed input follows the WHATWG
// Encoding Standard's EUC-JP decoder.
#include "core/decode.h"
#include "core/decode_piece.h"
#include "core/decoder_common.h"
#include "core/euc_jp_table.inc"

namespace core {
namespace {

bool IsRowByte(unsigned byte) { return (byte - 0xA1u) < 94u; }

std::size_t TableIndex(unsigned lead, unsigned trail) {
  return static_cast<std::size_t>(lead - 0xA1u) * 94u + (trail - 0xA1u);
}

}  // namespace

std::size_t DecodeEucJpPiece(std::string_view bytes, bool last, PieceState& state,
                             DecodeResult& result) {
  // An ASCII run, or a run of other sequences until the next ASCII byte. An ASCII byte that
  // broke a sequence is not part of its U+FFFD: it is read again as ASCII, not swallowed.
  return DecodeInPieces(bytes, last, state.offset, result,
                        [](const PieceCursor& c, const unsigned char*& in, char16_t*& out) {
    if (*in < 0x80) {
      const std::size_t run = WidenAscii(in, c.blockEnd, out);
      in += run;
      out += run;
      return true;
    }
    // A sequence cut by the end of a piece that is not the last waits for the next piece.
    auto cut = [&](std::size_t needed) { return !c.last && c.Left(in) < needed; };
    while (in < c.blockEnd) {
      const unsigned byte = *in;
      if (byte < 0x80) break;
      const std::size_t left = c.Left(in);
      if ((IsRowByte(byte) || byte == 0x8E) && cut(2)) return false;
      if (byte == 0x8F && (cut(2) || (left >= 2 && IsRowByte(in[1]) && cut(3)))) return false;
      if (IsRowByte(byte)) {  // JIS X 0208
        if (left < 2) {
          c.Bad(in, out, 1);
          continue;
        }
        const unsigned trail = in[1];
        if (!IsRowByte(trail)) {
          c.Bad(in, out, trail < 0x80 ? 1 : 2);
          continue;
        }
        const char16_t unit = kEucJpJis0208Table[TableIndex(byte, trail)];
        if (unit == 0) {
          c.Bad(in, out, 2);
          continue;
        }
        *out++ = unit;
        in += 2;
      } else if (byte == 0x8E) {  // half-width katakana
        if (left < 2) {
          c.Bad(in, out, 1);
          continue;
        }
        const unsigned trail = in[1];
        if ((trail - 0xA1u) >= 0x3Fu) {
          c.Bad(in, out, trail < 0x80 ? 1 : 2);
          continue;
        }
        *out++ = static_cast<char16_t>(trail + (0xFF61 - 0xA1));
        in += 2;
      } else if (byte == 0x8F) {  // JIS X 0212
        if (left < 2) {
          c.Bad(in, out, 1);
          continue;
        }
        const unsigned lead = in[1];
        if (!IsRowByte(lead)) {
          c.Bad(in, out, lead < 0x80 ? 1 : 2);
          continue;
        }
        if (left < 3) {
          c.Bad(in, out, 2);
          continue;
        }
        const unsigned trail = in[2];
        if (!IsRowByte(trail)) {
          c.Bad(in, out, trail < 0x80 ? 2 : 3);
          continue;
        }
        const char16_t unit = kEucJpJis0212Table[TableIndex(lead, trail)];
        if (unit == 0) {
          c.Bad(in, out, 3);
          continue;
        }
        *out++ = unit;
        in += 3;
      } else if (byte <= 0x9F) {  // 0x80-0x8D, 0x90-0x9F: C1 controls, as EUC-JP-MS has them
        *out++ = static_cast<char16_t>(byte);
        ++in;
      } else {  // 0xA0, 0xFF
        c.Bad(in, out, 1);
      }
    }
    return true;
  });
}

DecodeResult DecodeEucJp(std::string_view bytes) {
  DecodeResult result;
  PieceState state;
  (void)DecodeEucJpPiece(bytes, true, state, result);
  return result;
}

}  // namespace core
