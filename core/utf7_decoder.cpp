// UTF-7 (RFC 2152) to UTF-16. Every ASCII byte but "+" stands for itself (RFC 2152 lets
// decoders accept more than the direct characters); "+-" is "+"; "+" opens a run of modified
// base64 that the first other byte closes, and a "-" that closes it is dropped. Each of these
// becomes one U+FFFD: a byte of 0x80 or above, a run that leaves a partial character or
// non-zero padding bits, an empty run not closed by "-", and a lone surrogate.
#include "core/decode.h"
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
    value['+'] = 62;
    value['/'] = 63;
  }
};
constexpr Base64Table kBase64;

bool IsHighSurrogate(unsigned unit) { return (unit & 0xFC00u) == 0xD800u; }
bool IsLowSurrogate(unsigned unit) { return (unit & 0xFC00u) == 0xDC00u; }

}  // namespace

DecodeResult DecodeUtf7(std::string_view bytes) {
  DecodeResult result;
  if (bytes.empty()) return result;
  DecodeOutput output(result, bytes.size());
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* in = begin;
  char16_t* out = nullptr;

  auto bad = [&](const unsigned char* at) {
    NoteDecodeError(result, static_cast<std::size_t>(at - begin));
    *out++ = kReplacementChar;
  };

  // The state of a base64 run; it lasts across blocks.
  bool inBase64 = false;
  const unsigned char* shiftAt = nullptr;  // the "+" that opened the run
  std::uint32_t bits = 0;                  // bits not yet written, the low bitCount of them
  unsigned bitCount = 0;
  unsigned highSurrogate = 0;  // waiting for its low surrogate
  const unsigned char* highAt = nullptr;

  // Ends the run at the byte at; what is left over must be fewer than six zero bits.
  auto closeRun = [&](const unsigned char* at) {
    if (highSurrogate != 0) bad(highAt);
    if (bitCount >= 6 || bits != 0) bad(at);
    if (at == shiftAt + 1 && (at == end || *at != kUnshift)) bad(shiftAt);  // "+" and nothing
    highSurrogate = 0;
    inBase64 = false;
  };

  while (in < end) {
    const unsigned char* const blockEnd = DecodeOutput::BlockEnd(in, end);
    out = output.Begin();
    while (in < blockEnd) {
      if (!inBase64) {
        const unsigned byte = *in;
        if (byte < 0x80 && byte != kShift) {
          const std::size_t run = WidenAsciiUntil(in, blockEnd, out, kShift, kShift, kShift);
          in += run;
          out += run;
        } else if (byte >= 0x80) {
          bad(in);
          ++in;
        } else if (end - in >= 2 && in[1] == kUnshift) {  // "+-"
          *out++ = kShift;
          in += 2;
        } else {
          inBase64 = true;
          shiftAt = in;
          bits = 0;
          bitCount = 0;
          ++in;
        }
        continue;
      }
      const int value = kBase64.value[*in];
      if (value >= 0) {
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        ++in;
        if (bitCount < 16) continue;
        bitCount -= 16;
        const unsigned unit = (bits >> bitCount) & 0xFFFFu;
        bits &= (1u << bitCount) - 1u;
        if (highSurrogate != 0) {
          if (IsLowSurrogate(unit)) {
            *out++ = static_cast<char16_t>(highSurrogate);
            *out++ = static_cast<char16_t>(unit);
            highSurrogate = 0;
            continue;
          }
          bad(highAt);
          highSurrogate = 0;
        }
        // A bad unit is reported at the byte that completed it.
        if (IsHighSurrogate(unit)) {
          highSurrogate = unit;
          highAt = in - 1;
        } else if (IsLowSurrogate(unit)) {
          bad(in - 1);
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
  }
  if (inBase64) {
    out = output.Begin();
    closeRun(end);
    output.Append(out);
  }
  return result;
}

}  // namespace core
