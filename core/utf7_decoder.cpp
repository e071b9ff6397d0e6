// UTF-7 (RFC 2152) to UTF-16. Every ASCII byte but "+" stands for itself (RFC 2152 lets
// decoders accept more than the direct characters); "+-" is "+"; "+" opens a run of modified
// base64 that the first other byte closes, and a "-" that closes it is dropped. Each of these
// becomes one U+FFFD: a byte of 0x80 or above, a run that leaves a partial character or
// non-zero padding bits, an empty run not closed by "-", and a lone surrogate.
#include "core/decode.h"
#include "core/decode_piece.h"
#include "core/decoder_common.h"
#include "core/utf16.h"

namespace core {
namespace {

constexpr unsigned char kShift = '+';
constexpr unsigned char kUnshift = '-';

// Base64 values, or -1 for bytes outside the alphabet.
struct Base64Table {
  signed char value[256];
  constexpr Base64Table() : value() {
    for (int i = 0; i < 256; ++i) value[i] = -1;
    for (int i = 0; i < 26; ++i) {
      value['A' + i] = static_cast<signed char>(i);
      value['a' + i] = static_cast<signed char>(26 + i);
    }
    for (int i = 0; i < 10; ++i) value['0' + i] = static_cast<signed char>(52 + i);
    value[static_cast<unsigned char>('+')] = 62;
    value[static_cast<unsigned char>('/')] = 63;
  }
};
constexpr Base64Table kBase64;

}  // namespace

std::size_t DecodeUtf7Piece(std::string_view bytes, bool last, Utf7State& state,
                            DecodeResult& result) {
  // Ends the run at the byte at; what is left over must be fewer than six zero bits.
  auto closeRun = [&state](const PieceCursor& c, const unsigned char* at, char16_t*& out) {
    if (state.highSurrogate != 0) c.BadAt(state.highOffset, out);
    if (state.bitCount >= 6 || state.bits != 0) c.BadAt(c.OffsetOf(at), out);
    if (state.runEmpty && (at == c.end || *at != kUnshift)) {
      c.BadAt(state.shiftOffset, out);  // "+" and nothing
    }
    state.highSurrogate = 0;
    state.inBase64 = false;
  };
  auto step = [&](const PieceCursor& c, const unsigned char*& in, char16_t*& out) {
    if (!state.inBase64) {
      const unsigned byte = *in;
      if (byte < 0x80 && byte != kShift) {
        const std::size_t run = WidenAsciiUntil(in, c.blockEnd, out, kShift, kShift, kShift);
        in += run;
        out += run;
      } else if (byte >= 0x80) {
        c.Bad(in, out, 1);
      } else if (c.Left(in) >= 2 && in[1] == kUnshift) {  // "+-"
        *out++ = kShift;
        in += 2;
      } else if (!c.last && c.Left(in) < 2) {
        return false;  // "+" ends the piece: whether "-" follows, the next piece says
      } else {
        state.inBase64 = true;
        state.runEmpty = true;
        state.shiftOffset = c.OffsetOf(in);
        state.bits = 0;
        state.bitCount = 0;
        ++in;
      }
      return true;
    }
    // A run of base64 bytes, its bits in registers until the run or the block ends.
    std::uint32_t bits = state.bits;
    unsigned bitCount = state.bitCount;
    bool closed = false;
    while (in < c.blockEnd) {
      const int value = kBase64.value[*in];
      if (value < 0) {
        closed = true;
        break;
      }
      state.runEmpty = false;
      bits = (bits << 6) | static_cast<std::uint32_t>(value);
      bitCount += 6;
      ++in;
      if (bitCount < 16) continue;
      bitCount -= 16;
      const unsigned unit = (bits >> bitCount) & 0xFFFFu;
      bits &= (1u << bitCount) - 1u;
      if (state.highSurrogate != 0) {
        if (IsLowSurrogate(unit)) {
          *out++ = static_cast<char16_t>(state.highSurrogate);
          *out++ = static_cast<char16_t>(unit);
          state.highSurrogate = 0;
          continue;
        }
        c.BadAt(state.highOffset, out);
        state.highSurrogate = 0;
      }
      // A bad unit is reported at the byte that completed it.
      if (IsHighSurrogate(unit)) {
        state.highSurrogate = unit;
        state.highOffset = c.OffsetOf(in - 1);
      } else if (IsLowSurrogate(unit)) {
        c.BadAt(c.OffsetOf(in - 1), out);
      } else {
        *out++ = static_cast<char16_t>(unit);
      }
    }
    state.bits = bits;
    state.bitCount = bitCount;
    if (closed) {
      // The first byte outside the alphabet closes the run; a closing "-" is dropped, any
      // other byte is read again as a direct character.
      closeRun(c, in, out);
      if (*in == kUnshift) ++in;
    }
    return true;
  };
  // A run still open at the stream's end is closed there: up to three units.
  auto finish = [&](const PieceCursor& c, char16_t*& out) {
    if (state.inBase64) closeRun(c, c.end, out);
  };
  return DecodeInPieces(bytes, last, state.offset, result, 3, step, finish);
}

DecodeResult DecodeUtf7(std::string_view bytes) {
  DecodeResult result;
  if (bytes.empty()) return result;
  Utf7State state;
  (void)DecodeUtf7Piece(bytes, true, state, result);
  return result;
}

}  // namespace core
