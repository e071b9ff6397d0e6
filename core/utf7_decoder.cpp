// UTF-7 (RFC 2152) to UTF-16. Every ASCII byte but "+" stands for itself (RFC 2152 lets
// decoders accept more than the direct characters); "+-" is "+"; "+" opens a run of modified
// base64 that the first other byte closes, and a "-" that closes it is dropped. Each of these
// becomes one U+FFFD: a byte of 0x80 or above, a run that leaves a partial character or
// non-zero padding bits, an empty run not closed by "-", and a lone surrogate.
#include "core/decode.h"
#include "core/decode_piece.h"
#include "core/decoder_common.h"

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

bool IsHighSurrogate(unsigned unit) { return (unit & 0xFC00u) == 0xD800u; }
bool IsLowSurrogate(unsigned unit) { return (unit & 0xFC00u) == 0xDC00u; }

}  // namespace

std::size_t DecodeUtf7Piece(std::string_view bytes, bool last, Utf7State& state,
                            DecodeResult& result) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* in = begin;
  char16_t* out = nullptr;
  DecodeOutput output(result, result.text.size() + bytes.size() + 3);
  // Offsets from the stream's start: this piece begins where the earlier ones ended.
  auto offsetOf = [&](const unsigned char* at) {
    return state.offset + static_cast<std::size_t>(at - begin);
  };
  auto bad = [&](std::size_t offset) {
    NoteDecodeError(result, offset);
    *out++ = kReplacementChar;
  };

  // Ends the run at the byte at; what is left over must be fewer than six zero bits.
  auto closeRun = [&](const unsigned char* at) {
    if (state.highSurrogate != 0) bad(state.highOffset);
    if (state.bitCount >= 6 || state.bits != 0) bad(offsetOf(at));
    if (state.runEmpty && (at == end || *at != kUnshift)) bad(state.shiftOffset);  // "+" and nothing
    state.highSurrogate = 0;
    state.inBase64 = false;
  };

  while (in < end) {
    const unsigned char* const blockEnd = DecodeOutput::BlockEnd(in, end);
    out = output.Begin();
    while (in < blockEnd) {
      if (!state.inBase64) {
        const unsigned byte = *in;
        if (byte < 0x80 && byte != kShift) {
          const std::size_t run = WidenAsciiUntil(in, blockEnd, out, kShift, kShift, kShift);
          in += run;
          out += run;
        } else if (byte >= 0x80) {
          bad(offsetOf(in));
          ++in;
        } else if (end - in >= 2 && in[1] == kUnshift) {  // "+-"
          *out++ = kShift;
          in += 2;
        } else if (!last && end - in < 2) {
          break;  // "+" ends the piece: whether "-" follows, the next piece says
        } else {
          state.inBase64 = true;
          state.runEmpty = true;
          state.shiftOffset = offsetOf(in);
          state.bits = 0;
          state.bitCount = 0;
          ++in;
        }
        continue;
      }
      const int value = kBase64.value[*in];
      if (value >= 0) {
        state.runEmpty = false;
        state.bits = (state.bits << 6) | static_cast<std::uint32_t>(value);
        state.bitCount += 6;
        ++in;
        if (state.bitCount < 16) continue;
        state.bitCount -= 16;
        const unsigned unit = (state.bits >> state.bitCount) & 0xFFFFu;
        state.bits &= (1u << state.bitCount) - 1u;
        if (state.highSurrogate != 0) {
          if (IsLowSurrogate(unit)) {
            *out++ = static_cast<char16_t>(state.highSurrogate);
            *out++ = static_cast<char16_t>(unit);
            state.highSurrogate = 0;
            continue;
          }
          bad(state.highOffset);
          state.highSurrogate = 0;
        }
        // A bad unit is reported at the byte that completed it.
        if (IsHighSurrogate(unit)) {
          state.highSurrogate = unit;
          state.highOffset = offsetOf(in - 1);
        } else if (IsLowSurrogate(unit)) {
          bad(offsetOf(in - 1));
        } else {
          *out++ = static_cast<char16_t>(unit);
        }
        continue;
      }
      // The first byte outside the alphabet closes the run; a closing "-" is dropped, any
      // other byte is read again as a direct character.
      closeRun(in);
      if (*in == kUnshift) ++in;
    }
    output.Append(out);
    if (in < blockEnd) break;  // a "+" waits for the next piece
  }
  if (last && state.inBase64) {
    out = output.Begin();
    closeRun(end);
    output.Append(out);
  }
  const auto settled = static_cast<std::size_t>(in - begin);
  state.offset += settled;
  return settled;
}

DecodeResult DecodeUtf7(std::string_view bytes) {
  DecodeResult result;
  if (bytes.empty()) return result;
  Utf7State state;
  (void)DecodeUtf7Piece(bytes, true, state, result);
  return result;
}

}  // namespace core
