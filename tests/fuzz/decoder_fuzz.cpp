// One decoder, chosen at build time (FUZZ_ENCODING), on any bytes: the dispatcher gives what
// the decoder gives, no input makes more units than the decoder promises, and where a simple
// reference exists (UTF-8 that is valid, UTF-16) the answer is the reference's. For UTF-8
// every kernel this processor runs gives the scalar answer.
#include <string>

#include "core/decode.h"
#include "core/utf8_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using core::Encoding;

core::DecodeResult DecodeDirect(Encoding encoding, std::string_view bytes) {
  switch (encoding) {
    case Encoding::ShiftJis: return core::DecodeShiftJis(bytes);
    case Encoding::EucJp: return core::DecodeEucJp(bytes);
    case Encoding::Jis: return core::DecodeIso2022Jp(bytes);
    case Encoding::Utf8: return core::DecodeUtf8(bytes);
    case Encoding::Utf7: return core::DecodeUtf7(bytes);
    case Encoding::Utf16Le: return core::DecodeUtf16Le(bytes);
    case Encoding::None: break;
  }
  return core::DecodeShiftJis(bytes);
}

// Strict UTF-8 to UTF-16, a leading BOM dropped; false at the first ill-formed sequence.
bool ReferenceUtf8(std::string_view bytes, std::u16string& text) {
  std::size_t i = bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::size_t length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                                                                 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    std::uint32_t cp = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x10000) {
      text += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      text += static_cast<char16_t>(cp);
    }
    i += length;
  }
  return true;
}

// UTF-16LE one unit at a time: pairs kept, lone surrogates and an odd last byte U+FFFD.
std::u16string ReferenceUtf16(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") bytes.remove_prefix(2);
  std::u16string units = fuzz::UnitsFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
  std::u16string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    const bool high = (u & 0xFC00) == 0xD800;
    if (high && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00) {
      text += u;
      text += units[++i];
    } else {
      text += high || (u & 0xFC00) == 0xDC00 ? char16_t{0xFFFD} : u;
    }
  }
  if (bytes.size() % 2 != 0) text += char16_t{0xFFFD};
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr Encoding kEncoding = FUZZ_ENCODING;
  const fuzz::ExactBytes bytes(data, size);
  const core::DecodeResult result = DecodeDirect(kEncoding, bytes.View());
  const core::DecodeResult dispatched = core::Decode(kEncoding, bytes.View());
  FUZZ_CHECK(dispatched.text == result.text);
  FUZZ_CHECK(dispatched.firstErrorOffset == result.firstErrorOffset);
  // An error can lie at the end itself: a UTF-7 run that the input ends too early
  // (tests/fuzz/corpus/decode_utf7_fuzz/run-cut-by-the-end).
  FUZZ_CHECK(result.firstErrorOffset == core::kNoDecodeError || result.firstErrorOffset <= size);
  // At most one unit per byte (UTF-16: per two bytes, and one for an odd last byte).
  FUZZ_CHECK(result.text.size() <= (kEncoding == Encoding::Utf16Le ? size / 2 + size % 2 : size));

  if (kEncoding == Encoding::Utf8) {
    const core::DecodeResult scalar = core::DecodeUtf8With(core::Kernel::Scalar, bytes.View());
    for (const core::Kernel kernel : core::RunnableKernels()) {
      const core::DecodeResult vector = core::DecodeUtf8With(kernel, bytes.View());
      FUZZ_CHECK(vector.text == scalar.text);
      FUZZ_CHECK(vector.firstErrorOffset == scalar.firstErrorOffset);
    }
    std::u16string reference;
    const bool valid = ReferenceUtf8(bytes.View(), reference);
    FUZZ_CHECK(valid == (result.firstErrorOffset == core::kNoDecodeError));
    if (valid) {
      FUZZ_CHECK(result.text == reference);
      const bool bom = size >= 3 && bytes.View().substr(0, 3) == "\xEF\xBB\xBF";
      FUZZ_CHECK(core::EncodeUtf8(result.text) == bytes.View().substr(bom ? 3 : 0));
      const bool multibyte = bom || result.text.size() != size;
      FUZZ_CHECK(core::IsMultibyteUtf8(bytes.View()) == multibyte);
    } else {
      FUZZ_CHECK(!core::IsMultibyteUtf8(bytes.View()));
    }
  }
  if (kEncoding == Encoding::Utf16Le) FUZZ_CHECK(result.text == ReferenceUtf16(bytes.View()));
  return 0;
}
