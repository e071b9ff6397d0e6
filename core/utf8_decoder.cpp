// UTF-8 to UTF-16, and the whole-buffer UTF-8 check. Malformed input follows the WHATWG
// Encoding Standard: each maximal subpart of a bad sequence is one U+FFFD, and the byte that
// broke it is read again.
#include "core/decode.h"
#include "core/decoder_common.h"
#include "core/utf16.h"
#include "core/utf8_decoder.h"
#include "core/utf8_decoder_kernels.h"

namespace core {
namespace {

// The length of the valid sequence at in, with its code point, or 0 with the length of the
// maximal subpart to replace (at least 1) in badLength.
std::size_t ReadSequence(const unsigned char* in, std::size_t left, char32_t& codePoint,
                         std::size_t& badLength) {
  const unsigned lead = in[0];
  std::size_t needed = 0;
  unsigned lower = 0x80;
  unsigned upper = 0xBF;
  char32_t value = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    if (lead == 0xE0) lower = 0xA0;  // no overlong forms
    if (lead == 0xED) upper = 0x9F;  // no surrogates
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    if (lead == 0xF0) lower = 0x90;
    if (lead == 0xF4) upper = 0x8F;  // nothing above U+10FFFF
    value = lead & 0x07;
  } else {
    badLength = 1;
    return 0;
  }
  for (std::size_t i = 1; i <= needed; ++i) {
    if (i >= left || in[i] < lower || in[i] > upper) {
      badLength = i;
      return 0;
    }
    value = (value << 6) | (in[i] & 0x3Fu);
    lower = 0x80;
    upper = 0xBF;
  }
  codePoint = value;
  return needed + 1;
}

// Decodes the non-ASCII sequence at in, or one U+FFFD for its maximal subpart, and returns
// how many bytes it took.
inline std::size_t DecodeSequence(const unsigned char* in, const unsigned char* end, char16_t*& out,
                                  DecodeResult& result, std::size_t offset) {
  const unsigned lead = in[0];
  // The common case for Japanese text: a well-formed three-byte sequence.
  if (end - in >= 3 && (lead & 0xF0u) == 0xE0u) {
    const unsigned t1 = in[1];
    const unsigned t2 = in[2];
    const unsigned value = ((lead & 0x0Fu) << 12) | ((t1 & 0x3Fu) << 6) | (t2 & 0x3Fu);
    if (((t1 & 0xC0u) | ((t2 & 0xC0u) << 8)) == 0x8080u && value >= 0x800u &&
        !IsSurrogate(value)) {
      *out++ = static_cast<char16_t>(value);
      return 3;
    }
  }
  char32_t codePoint = 0;
  std::size_t badLength = 0;
  const std::size_t length =
      ReadSequence(in, static_cast<std::size_t>(end - in), codePoint, badLength);
  if (length == 0) {
    NoteDecodeError(result, offset);
    *out++ = kReplacementChar;
    return badLength;
  }
  if (codePoint >= 0x10000) {
    codePoint -= 0x10000;
    *out++ = static_cast<char16_t>(0xD800 + (codePoint >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
  } else {
    *out++ = static_cast<char16_t>(codePoint);
  }
  return length;
}

// The decoding of one stretch of the input, from in to stop (or just past it, when a sequence
// straddles stop).
struct Utf8Decoding {
  const unsigned char* begin;  // the input, without its BOM
  const unsigned char* end;
  std::size_t bomLength;
  Kernel kernel;  // Scalar, Ssse3 or Avx2
  DecodeResult& result;

  void Decode(const unsigned char*& in, const unsigned char* stop, char16_t*& out) const {
    while (in < stop) {
      // Within a step of stop the kernel takes nothing more; the loop below finishes.
      if (kernel != Kernel::Scalar && stop - in >= 32) {
        // Whatever the kernel leaves (a bad or four-byte sequence, the last 63 bytes, the
        // bytes just before stop) is decoded below, one sequence or one ASCII run, before it is
        // asked again.
        Utf8Stretch stretch{in, stop, out};
        if (kernel >= Kernel::Avx2) {
          Utf8Stretch none{stop, stop, out};
          Utf8Prefetch nothing{nullptr, nullptr};
          DecodeUtf8Avx2(stretch, none, end, nothing);
        } else {
          DecodeUtf8Ssse3(stretch, end);
        }
        in = stretch.in;
        out = stretch.out;
        if (in >= stop) break;
      }
      if (*in < 0x80) {
        const std::size_t run = WidenAscii(in, stop, out);
        in += run;
        out += run;
        continue;
      }
      // The rest of a non-ASCII run one sequence at a time, or with the kernel just one.
      do {
        in +=
            DecodeSequence(in, end, out, result, bomLength + static_cast<std::size_t>(in - begin));
      } while (kernel == Kernel::Scalar && in < stop && *in >= 0x80);
    }
  }
};

}  // namespace

DecodeResult DecodeUtf8(std::string_view bytes) { return DecodeUtf8With(BestKernel(), bytes); }

DecodeResult DecodeUtf8With(Kernel kernel, std::string_view bytes) {
  // There is no SSE2 kernel: the ASCII runs take SSE2 in every kernel.
  if (kernel == Kernel::Sse2) kernel = Kernel::Scalar;
  DecodeResult result;
  // Offsets are reported in the caller's bytes, BOM included.
  std::size_t bomLength = 0;
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bomLength = 3;
  bytes.remove_prefix(bomLength);
  if (bytes.empty()) return result;
  DecodeOutput output(result, bytes.size());
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const Utf8Decoding decoding{begin, end, bomLength, kernel, result};
  const unsigned char* in = begin;
  while (in < end) {
    const unsigned char* const blockEnd = DecodeOutput::BlockEnd(in, end);
    char16_t* out = output.Begin();
    if (decoding.kernel >= Kernel::Avx2 && blockEnd - in >= 1024) {
      // The two halves of the block at once. The second starts at a byte that is no
      // continuation byte, where a decoder starts afresh whatever came before, so the first
      // half ends there exactly and the halves decode as the whole block would.
      const unsigned char* middle = in + (blockEnd - in) / 2;
      for (int i = 0; i < 3 && (*middle & 0xC0) == 0x80; ++i) ++middle;
      if ((*middle & 0xC0) != 0x80) {
        Utf8Stretch first{in, middle, out};
        Utf8Stretch second{middle, blockEnd, output.Spare()};
        Utf8Prefetch prefetch{nullptr, nullptr};
        output.AheadOfText(prefetch.next, prefetch.end);
        DecodeUtf8Avx2(first, second, end, prefetch);
        output.AheadDone(prefetch.next);
        // The first half's errors come first.
        decoding.Decode(first.in, middle, first.out);
        decoding.Decode(second.in, blockEnd, second.out);
        output.Append(first.out);
        output.AppendSpare(second.out);
        in = second.in;
        continue;
      }
    }
    decoding.Decode(in, blockEnd, out);
    output.Append(out);
  }
  return result;
}

bool IsMultibyteUtf8(std::string_view bytes) {
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = in + bytes.size();
  bool multibyte = false;
  while (in < end) {
#if COUNTORA_SSE2
    while (end - in >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
      const int mask = _mm_movemask_epi8(v);
      if (mask != 0) {
        in += LowestSetBit(static_cast<std::uint32_t>(mask));
        break;
      }
      in += 16;
    }
#endif
    if (in == end) break;
    if (*in < 0x80) {
      ++in;
      continue;
    }
    char32_t codePoint = 0;
    std::size_t badLength = 0;
    const std::size_t length =
        ReadSequence(in, static_cast<std::size_t>(end - in), codePoint, badLength);
    if (length == 0) return false;
    multibyte = true;
    in += length;
  }
  return multibyte;
}

}  // namespace core
