// Where the caret stands, on any text in any format: from the index as from the start, inside
// its format, and never going back as the caret moves on; and a selection's figures taken from
// the same index are those of the selection measured on its own.
#include <algorithm>
#include <string>
#include <tuple>

#include "core/manuscript_caret.h"
#include "core/text_details.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Narrow formats are the interesting ones: rows end often.
  const core::ManuscriptFormat format{1 + data[0] % (data[0] < 128 ? 8 : 200), 1 + data[1] % 200};
  // Ruby marks among them: the selection's count without ruby notation comes from the index too.
  static constexpr char16_t kAlphabet[16] = {0x3042, 0x3042, 0x5B57, 0x3042, 0x3002, 0x300D, 0x300B, u'\r',
                                             u'\n',  0xD842, 0xDFB7, u'a',   0x201D, 0xFF5D, u'|',   0x300A};
  std::u16string text(size - 2, u'\0');
  for (std::size_t i = 2; i < size; ++i) text[i - 2] = kAlphabet[data[i] & 15];

  core::ManuscriptIndex index;
  const core::TextFigures f = core::MeasureCountedText(text, core::CountText(text), format, &index);
  const std::int64_t pages = std::max<std::int64_t>(1, f.manuscript.Pages());
  auto key = [](const core::CaretPlace& p) { return std::make_tuple(p.page, p.row, p.cell); };
  core::CaretPlace before;
  // Every offset of a short text; a stride through a long one, which passes the checkpoints.
  const std::size_t step = text.size() < 2048 ? 1 : 37;
  for (std::size_t caret = 0; caret <= text.size() + 1; caret += step) {
    const core::CaretPlace place = core::LocateCaret(text, caret, index);
    FUZZ_CHECK(place == core::LocateCaret(text, caret, format));
    FUZZ_CHECK(place.cell >= 1 && place.cell <= format.columns);
    FUZZ_CHECK(place.row >= 1 && place.row <= format.rows);
    // Past the last row only at a full row's end.
    FUZZ_CHECK(place.page >= 1 && place.page <= pages + 1);
    FUZZ_CHECK(key(before) <= key(place));
    before = place;
  }

  const std::size_t from = text.empty() ? 0 : (data[0] * 131u + data[1]) % (text.size() + 1);
  const std::size_t to = from + (text.size() - from) / (1 + data[1] % 3);
  const core::TextFigures part = core::MeasureSelection(text, from, to, index);
  const core::TextFigures alone = core::MeasureText(std::u16string_view(text).substr(from, to - from), format);
  FUZZ_CHECK(part.stats == alone.stats);
  FUZZ_CHECK(part.withoutRuby == alone.withoutRuby);
  FUZZ_CHECK(part.utf8Bytes == alone.utf8Bytes && part.utf16Bytes == alone.utf16Bytes);
  FUZZ_CHECK(part.fullWidth == alone.fullWidth && part.halfWidth == alone.halfWidth);
  FUZZ_CHECK(part.manuscript.rows == alone.manuscript.rows);
  FUZZ_CHECK(part.manuscript.Pages() == alone.manuscript.Pages());
  return 0;
}
