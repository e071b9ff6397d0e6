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

std::size_t TableIndex(unsigned lead, unsigned trail) {
  const unsigned row = lead - (lead < 0xA0 ? 0x81u : 0xC1u);
  const unsigned column = trail - (trail < 0x7F ? 0x40u : 0x41u);
  return static_cast<std::size_t>(row) * 188u + column;
}

}  // namespace

std::size_t DecodeShiftJisPiece(std::string_view bytes, bool last, PieceState& state,
                                DecodeResult& result) {
  if (bytes.empty()) return 0;
  DecodeOutput output(result, result.text.size() + bytes.size());
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* in = begin;
  bool waiting = false;  // a lead byte ends the piece: its trail byte may come with the next

  while (in < end && !waiting) {
    const unsigned char* const blockEnd = DecodeOutput::BlockEnd(in, end);
    char16_t* out = output.Begin();
    while (in < blockEnd) {
      if (*in < 0x80) {
        const std::size_t run = WidenAscii(in, blockEnd, out);
        in += run;
        out += run;
        continue;
      }
      // A run of non-ASCII characters, until the next ASCII byte. The trail byte of the
      // last one may lie past the block.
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
          NoteDecodeError(result, state.offset + static_cast<std::size_t>(in - begin));
          *out++ = kReplacementChar;
          in += trail < 0x80 ? 1 : 2;
          continue;
        }
        if (!last) {
          waiting = true;
          break;
        }
        NoteDecodeError(result, state.offset + static_cast<std::size_t>(in - begin));  // lead at the end
        *out++ = kReplacementChar;
        ++in;
      }
      if (waiting) break;
    }
    output.Append(out);
  }
  const auto settled = static_cast<std::size_t>(in - begin);
  state.offset += settled;
  return settled;
}

DecodeResult DecodeShiftJis(std::string_view bytes) {
  DecodeResult result;
  PieceState state;
  (void)DecodeShiftJisPiece(bytes, true, state, result);
  return result;
}

}  // namespace core
