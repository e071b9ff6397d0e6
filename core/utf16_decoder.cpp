// UTF-16 little-endian bytes to UTF-16 text. A leading FF FE is dropped, each lone surrogate
// becomes U+FFFD as the WHATWG Encoding Standard has it, and so does an odd final byte.
#include "core/decode.h"
#include "core/decoder_common.h"
#include "core/utf16.h"

namespace core {

DecodeResult DecodeUtf16Le(std::string_view bytes) {
  DecodeResult result;
  const std::size_t bomLength =
      bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE' ? 2 : 0;
  bytes.remove_prefix(bomLength);
  if (bytes.empty()) return result;
  const std::size_t unitCount = bytes.size() / 2;
  DecodeOutput output(result, unitCount + bytes.size() % 2);
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + unitCount * 2;
  const unsigned char* in = begin;

  while (in < end) {
    // Blocks of whole units; a surrogate pair may end past the block.
    const unsigned char* const blockEnd = DecodeOutput::BlockEnd(in, end);
    char16_t* out = output.Begin();
    while (in < blockEnd) {
#if COUNTORA_SSE2
      // Eight units at a time while none of them is a surrogate. Little-endian, like the input.
      const __m128i surrogateMask = _mm_set1_epi16(static_cast<short>(0xF800));
      const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xD800));
      while (blockEnd - in >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i surrogates = _mm_cmpeq_epi16(_mm_and_si128(v, surrogateMask), surrogateBits);
        if (_mm_movemask_epi8(surrogates) != 0) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        in += 16;
        out += 8;
      }
      // At most eight units one by one, then back to the wide loop.
      const unsigned char* const stop = blockEnd - in > 16 ? in + 16 : blockEnd;
#else
      const unsigned char* const stop = blockEnd;
#endif
      while (in < stop) {
        const unsigned unit = in[0] | (in[1] << 8u);
        if (!IsSurrogate(unit)) {
          *out++ = static_cast<char16_t>(unit);
          in += 2;
          continue;
        }
        if (IsHighSurrogate(unit) && end - in >= 4) {
          const unsigned next = in[2] | (in[3] << 8u);
          if (IsLowSurrogate(next)) {
            *out++ = static_cast<char16_t>(unit);
            *out++ = static_cast<char16_t>(next);
            in += 4;
            continue;
          }
        }
        NoteDecodeError(result, bomLength + static_cast<std::size_t>(in - begin));
        *out++ = kReplacementChar;
        in += 2;
      }
    }
    output.Append(out);
  }
  if (bytes.size() % 2 != 0) {
    NoteDecodeError(result, bomLength + bytes.size() - 1);
    result.text += kReplacementChar;
  }
  return result;
}

}  // namespace core
