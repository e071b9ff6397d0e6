// Line-break normalisation on any text: every normaliser gives what a one-unit-at-a-time
// reference gives, which holds no lone CR or LF, and widening the breaks in the bytes of
// Shift_JIS, EUC-JP and UTF-8 before decoding gives the text that widening after would.
#include <string>

#include "core/decode.h"
#include "core/line_breaks.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string text = fuzz::UnitsFromBytes(data, size);
  const std::u16string expected = fuzz::NormalizeBreaksReference(text, false);
  const std::u16string opened = fuzz::NormalizeBreaksReference(text, true);
  FUZZ_CHECK(fuzz::HasOnlyCrLfBreaks(expected));
  FUZZ_CHECK(core::NormalizeLineBreaks(text) == expected);
  FUZZ_CHECK(core::NormalizeOpenedText(text) == opened);
  // In place, with and without room to widen.
  for (std::size_t room : {std::size_t{0}, text.size()}) {
    std::u16string inPlace = text;
    inPlace.reserve(text.size() + room);
    const std::size_t capacity = inPlace.capacity();
    if (core::NormalizeOpenedTextInPlace(inPlace)) {
      FUZZ_CHECK(inPlace == opened);
      FUZZ_CHECK(inPlace.capacity() == capacity);
    } else {
      FUZZ_CHECK(opened.size() > capacity);
      FUZZ_CHECK(core::NormalizeLineBreaks(inPlace) == opened);  // the NULs are replaced
    }
  }
  core::LineBreakKind kind = core::ClassifyLineBreaks(text);
  FUZZ_CHECK((kind == core::LineBreakKind::None) == (text.find_first_of(u"\r\n") == std::u16string::npos));

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string widened = core::NormalizeLineBreakBytes(bytes);
  FUZZ_CHECK(widened == fuzz::NormalizeBreaksReference(bytes, false));
  for (auto decode : {core::DecodeShiftJis, core::DecodeEucJp, core::DecodeUtf8}) {
    FUZZ_CHECK(decode(widened).text == core::NormalizeLineBreaks(decode(bytes).text));
  }
  return 0;
}
