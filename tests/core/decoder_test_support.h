// What the decoder tests share: decoding from a buffer of exactly the input's size, rows run
// at every alignment of the fast paths and across the decoders' block boundary, and text that
// prints readably when a comparison fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/decode.h"
#include "core/decoder_common.h"
#include "core/stream_decoder.h"
#include "core/utf8_decoder.h"

namespace core {

using DecodeFunction = DecodeResult (*)(std::string_view);

// A copy of bytes in a buffer of exactly their size, so that AddressSanitizer reports any read
// past the end.
inline DecodeResult DecodeExact(DecodeFunction decode, std::string_view bytes) {
  std::unique_ptr<char[]> buffer(new char[bytes.size()]);
  if (!bytes.empty()) std::memcpy(buffer.get(), bytes.data(), bytes.size());
  return decode(std::string_view(buffer.get(), bytes.size()));
}

inline DecodeResult DecodeExact(Encoding encoding, std::string_view bytes) {
  std::unique_ptr<char[]> buffer(new char[bytes.size()]);
  if (!bytes.empty()) std::memcpy(buffer.get(), bytes.data(), bytes.size());
  return Decode(encoding, std::string_view(buffer.get(), bytes.size()));
}

// The UTF-8 decoder with each of its kernels that this processor runs, by name. SSE2 is left
// out: the decoder has no SSE2 kernel and runs its scalar one for it.
struct Utf8Variant {
  const char* name;
  DecodeFunction decode;
};

inline std::vector<Utf8Variant> Utf8Variants() {
  static const DecodeFunction decoders[] = {
      [](std::string_view b) { return DecodeUtf8With(Kernel::Scalar, b); },
      [](std::string_view b) { return DecodeUtf8With(Kernel::Sse2, b); },
      [](std::string_view b) { return DecodeUtf8With(Kernel::Ssse3, b); },
      [](std::string_view b) { return DecodeUtf8With(Kernel::Avx2, b); },
  };
  std::vector<Utf8Variant> variants;
  for (const Kernel kernel : RunnableKernels()) {
    if (kernel == Kernel::Sse2 || kernel == Kernel::Avx512) continue;  // no paths of their own
    variants.push_back({KernelName(kernel), decoders[static_cast<int>(kernel)]});
  }
  return variants;
}

inline std::string Units(std::u16string_view text) {
  std::string out;
  char unit[8];
  for (const char16_t c : text) {
    std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
    out += unit;
  }
  return out;
}

inline std::string Bytes(std::string_view bytes) {
  std::string out;
  char byte[4];
  for (const char c : bytes) {
    std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(c));
    out += byte;
  }
  return out;
}

struct DecodeRow {
  const char* name;
  std::string bytes;
  std::u16string expected;
  std::size_t firstError = kNoDecodeError;  // byte offset of the first bad sequence
  bool atStartOnly = false;                 // means something only at the start (a BOM)
  bool atEndOnly = false;                   // means something only at the end (an odd byte)
};

// The encoding whose stream decoder takes the same input in pieces as `decode` whole; None
// for a decoder with no stream form (a kernel of its own).
inline Encoding PieceEncoding(DecodeFunction decode) {
  const struct {
    DecodeFunction decode;
    Encoding encoding;
  } decoders[] = {{DecodeShiftJis, Encoding::ShiftJis}, {DecodeEucJp, Encoding::EucJp},
                  {DecodeIso2022Jp, Encoding::Jis},     {DecodeUtf8, Encoding::Utf8},
                  {DecodeUtf7, Encoding::Utf7},         {DecodeUtf16Le, Encoding::Utf16Le}};
  for (const auto& d : decoders) {
    if (d.decode == decode) return d.encoding;
  }
  return Encoding::None;
}

// The input cut in two at every byte and given to the stream decoder: the text and the first
// error's offset are the whole's.
inline void ExpectEverySplitInTwo(Encoding encoding, const std::string& input,
                                  const std::u16string& text, std::size_t firstError) {
  for (std::size_t split = 0; split <= input.size(); ++split) {
    StreamDecoder decoder(encoding);
    std::u16string streamed;
    (void)decoder.Decode(std::string_view(input).substr(0, split), false, streamed);
    (void)decoder.Decode(std::string_view(input).substr(split), true, streamed);
    EXPECT_EQ(Units(streamed), Units(text)) << "cut at " << split;
    EXPECT_EQ(decoder.firstErrorOffset(), firstError) << "cut at " << split;
    if (::testing::Test::HasFailure()) return;
  }
}

enum class Padding {
  Lead,          // ASCII in front only: the decoder keeps state that trailing bytes would enter
  LeadAndTrail,  // also 64 digits behind, which no lead byte takes as its trail
};

// Decodes each row as it is, with 0 to 31 ASCII bytes in front (each fast path entered at
// every alignment), and placed so that it straddles the decoders' block boundary; a decoder
// that also takes pieces gets each row (as it is, and with digits behind) cut in two at every
// byte. unitBytes is 2 for UTF-16, whose padding is in units.
inline void ExpectRows(DecodeFunction decode, const std::vector<DecodeRow>& rows, Padding padding,
                       std::size_t unitBytes = 1) {
  std::vector<std::size_t> pads;
  for (std::size_t pad = 0; pad < 32; ++pad) pads.push_back(pad);
  for (std::size_t pad = kDecodeBlockBytes / unitBytes - 5;
       pad <= kDecodeBlockBytes / unitBytes + 1; ++pad) {
    pads.push_back(pad);
  }
  auto asciiUnits = [unitBytes](std::size_t count, const char* alphabet, std::string& bytes,
                                std::u16string& text) {
    const std::size_t length = std::strlen(alphabet);
    for (std::size_t i = 0; i < count; ++i) {
      const char c = alphabet[i % length];
      bytes += c;
      if (unitBytes == 2) bytes += '\0';
      text += static_cast<char16_t>(c);
    }
  };
  for (const DecodeRow& row : rows) {
    for (const std::size_t pad : pads) {
      if (row.atStartOnly && pad != 0) continue;
      std::string bytes;
      std::u16string expected;
      asciiUnits(pad, "abcdefghijklmnopqrstuvwxyz0123456789", bytes, expected);
      bytes += row.bytes;
      expected += row.expected;
      const bool trailing = padding == Padding::LeadAndTrail && !row.atEndOnly;
      for (int trail = 0; trail < (trailing ? 2 : 1); ++trail) {
        std::string input = bytes;
        std::u16string text = expected;
        if (trail == 1) asciiUnits(64, "0123456789", input, text);
        SCOPED_TRACE(std::string(row.name) + ", " + std::to_string(pad) + " in front" +
                     (trail == 1 ? ", 64 behind" : "") + ": " + Bytes(row.bytes));
        const DecodeResult result = DecodeExact(decode, input);
        EXPECT_EQ(Units(result.text), Units(text));
        const std::size_t firstError =
            row.firstError == kNoDecodeError ? kNoDecodeError : row.firstError + pad * unitBytes;
        EXPECT_EQ(result.firstErrorOffset, firstError);
        const Encoding pieces = PieceEncoding(decode);
        if (pad == 0 && pieces != Encoding::None) ExpectEverySplitInTwo(pieces, input, text, firstError);
        if (::testing::Test::HasFailure()) return;  // one failing case says enough
      }
    }
  }
}

}  // namespace core
