// ISO-2022-JP as Windows' converters read it: ESC ( B and ESC ( J are ASCII (Windows keeps
// 0x5C and 0x7E as they are under JIS-Roman too), ESC ( I and SO ... SI half-width katakana
// (and so are the 8-bit bytes 0xA1-0xDF, as in code page 932),
// ESC $ @ and ESC $ B JIS X 0208 with code page 932's mapping (NEC special characters in row
// 13, NEC-selected IBM extensions in rows 89-92), and ESC $ ( D or ESC $ D JIS X 0212 as
// EUC-JP decodes it. Control bytes keep their meaning in every mode, so a line break inside a
// double-byte run is never lost. A stray or unknown escape is one U+FFFD for its ESC; the
// bytes after it are read again in the current mode.
#include "core/cp932_table.inc"
#include "core/decode.h"
#include "core/decode_piece.h"
#include "core/decoder_common.h"
#include "core/euc_jp_table.inc"

namespace core {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;

using CharSet = Iso2022JpState::Set;

// The length of the escape sequence at in (in[0] == ESC), and the set it designates, which
// ESC & @ (the JIS X 0208-1990 announcer, before ESC $ B) leaves as it is; 0 when the bytes
// are no escape sequence we know.
std::size_t ReadEscape(const unsigned char* in, std::size_t left, CharSet& set) {
  if (left >= 3 && in[1] == '&' && in[2] == '@') return 3;
  if (left >= 3 && in[1] == '(') {
    if (in[2] == 'B' || in[2] == 'J') {
      set = CharSet::Ascii;
      return 3;
    }
    if (in[2] == 'I') {
      set = CharSet::Katakana;
      return 3;
    }
  } else if (left >= 3 && in[1] == '$') {
    if (in[2] == '@' || in[2] == 'B') {
      set = CharSet::Jis0208;
      return 3;
    }
    if (in[2] == 'D') {
      set = CharSet::Jis0212;
      return 3;
    }
    if (left >= 4 && in[2] == '(' && in[3] == 'D') {
      set = CharSet::Jis0212;
      return 4;
    }
  }
  return 0;
}

bool IsSetByte(unsigned byte) { return (byte - 0x21u) < 94u; }

}  // namespace

std::size_t DecodeIso2022JpPiece(std::string_view bytes, bool last, Iso2022JpState& state,
                                 DecodeResult& result) {
  CharSet designated = state.designated;  // what the last escape sequence chose
  bool shiftedOut = state.shiftedOut;     // between SO and SI: half-width katakana
  // An escape sequence or a double-byte character that the end of a piece (not the last)
  // may have cut waits for the next piece. No escape sequence is longer than 4 bytes.
  auto step = [&](const PieceCursor& c, const unsigned char*& in, char16_t*& out) {
    const unsigned byte = *in;
    if (!c.last && c.Left(in) < 4 && byte == kEsc) return false;
    if (byte == kEsc) {
      CharSet set = designated;
      const std::size_t length = ReadEscape(in, c.Left(in), set);
      if (length == 0) {
        c.Bad(in, out, 1);
        return true;
      }
      designated = set;
      shiftedOut = false;
      in += length;
      return true;
    }
    if (byte == kShiftOut || byte == kShiftIn) {
      shiftedOut = byte == kShiftOut;
      ++in;
      return true;
    }
    const CharSet set = shiftedOut ? CharSet::Katakana : designated;
    if (byte >= 0x80) {
      // Windows reads 0xA1-0xDF outside the double-byte sets as half-width katakana, as
      // code page 932 has them.
      const bool singleByteSet = set == CharSet::Ascii || set == CharSet::Katakana;
      if (singleByteSet && (byte - 0xA1u) < 0x3Fu) {
        *out++ = static_cast<char16_t>(byte + (0xFF61 - 0xA1));
        ++in;
      } else {
        c.Bad(in, out, 1);
      }
      return true;
    }
    if (set == CharSet::Ascii || byte < 0x21 || byte == 0x7F) {
      if (set == CharSet::Ascii) {
        const std::size_t run = WidenAsciiUntil(in, c.blockEnd, out, kEsc, kShiftOut, kShiftIn);
        in += run;
        out += run;
      } else {
        *out++ = static_cast<char16_t>(byte);
        ++in;
      }
      return true;
    }
    if (set == CharSet::Katakana) {
      if (byte <= 0x5F) {
        *out++ = static_cast<char16_t>(byte + (0xFF61 - 0x21));
        ++in;
      } else {
        c.Bad(in, out, 1);
      }
      return true;
    }
    // Double-byte sets: a run of pairs until a byte that is not a set byte.
    const bool jis0208 = set == CharSet::Jis0208;
    while (in < c.blockEnd && c.Left(in) >= 2 && IsSetByte(in[0]) && IsSetByte(in[1])) {
      const std::size_t index = static_cast<std::size_t>(in[0] - 0x21u) * 94u + (in[1] - 0x21u);
      // For rows 1-94 the code page 932 table is indexed exactly like JIS X 0208.
      const char16_t unit = jis0208 ? kCp932Table[index] : kEucJpJis0212Table[index];
      if (unit == 0) {
        c.Bad(in, out, 2);
        continue;
      }
      *out++ = unit;
      in += 2;
    }
    if (!c.last && in < c.blockEnd && IsSetByte(*in) && c.Left(in) < 2) return false;
    if (in < c.blockEnd && IsSetByte(*in) && (c.Left(in) < 2 || !IsSetByte(in[1]))) {
      c.Bad(in, out, 1);  // a lead byte without its trail byte; what follows is read again
    }
    return true;
  };
  const std::size_t settled = DecodeInPieces(bytes, last, state.offset, result, step);
  state.designated = designated;
  state.shiftedOut = shiftedOut;
  return settled;
}

DecodeResult DecodeIso2022Jp(std::string_view bytes) {
  DecodeResult result;
  Iso2022JpState state;
  (void)DecodeIso2022JpPiece(bytes, true, state, result);
  return result;
}

}  // namespace core
