// The caret's place: the layout from the nearest checkpoint up to the caret, then the rules for
// the character after it.
#include "core/manuscript_caret.h"

#include <algorithm>

#include "core/text_details_kernel.h"
#include "core/utf16.h"

namespace core {
namespace {

// A caret inside a CR LF or a surrogate pair steps back to before it, and one past the end becomes
// the end. The two early returns keep both text[caret - 1] and text[caret] in range.
std::size_t CaretOnBoundary(std::u16string_view text, std::size_t caret) {
  if (caret >= text.size()) return text.size();
  if (caret == 0) return 0;
  const char16_t before = text[caret - 1];
  const char16_t after = text[caret];
  if (before == u'\r' && after == u'\n') return caret - 1;
  if (IsHighSurrogate(before) && IsLowSurrogate(after)) return caret - 1;
  return caret;
}

// Resumes the layout from `state`, which must be the layout's state at offset `from`, and scans
// only the units from there to the caret.
ManuscriptLayout::State LayOutFrom(std::u16string_view text, std::size_t caret, const ManuscriptFormat& format,
                                   std::size_t from, const ManuscriptLayout::State& state) {
  detail::FigureScan scan;
  scan.p = text.data() + from;
  scan.size = caret - from;  // the caret is on a boundary: no CR LF or pair is cut here
  scan.layout = ManuscriptLayout(format.columns, state);
  scan.ScalarRange(0, scan.size);
  scan.Finish();
  return scan.layout.Now();
}

// Needs the checkpoints sorted by offset. With offsets 0, 100 and 200, a caret at 100 gets the one
// at 100 and a caret at 99 the one at 0; null when none is at or before the caret.
const ManuscriptIndex::Checkpoint* NearestBefore(const ManuscriptIndex& index, std::size_t caret) {
  const auto& points = index.Checkpoints();
  // The last checkpoint at or before the caret; the first is at offset 0.
  const auto after = std::upper_bound(points.begin(), points.end(), caret,
                                      [](std::size_t c, const ManuscriptIndex::Checkpoint& p) { return c < p.offset; });
  return after == points.begin() ? nullptr : &*(after - 1);
}

ManuscriptLayout::State StateBefore(std::u16string_view text, std::size_t caret, const ManuscriptIndex& index) {
  const ManuscriptIndex::Checkpoint* from = nullptr;
  // Checkpoints of a text of another length do not fit this one, so the layout then starts over
  // from offset 0.
  if (index.TextSize() == text.size()) from = NearestBefore(index, caret);
  // Row 1 is already open with no cell used, as the first paragraph has started.
  if (from == nullptr) return LayOutFrom(text, caret, index.Format(), 0, ManuscriptLayout::State{1, 0, false});
  return LayOutFrom(text, caret, index.Format(), from->offset, from->state);
}

CaretPlace PlaceAt(std::u16string_view text, std::size_t caret, const ManuscriptFormat& format,
                   const ManuscriptLayout::State& at) {
  const bool paragraphEnd = caret == text.size() ||
                            (text[caret] == u'\r' && caret + 1 < text.size() && text[caret + 1] == u'\n');
  const bool pair = !paragraphEnd && caret + 1 < text.size() && IsHighSurrogate(text[caret]) &&
                    IsLowSurrogate(text[caret + 1]);
  std::int64_t row = at.rows;
  std::int64_t cell = 1;
  // With 20 columns and 20 rows a page, rows 21 and cells 20: an ordinary character or a paragraph
  // end goes to row 22, giving page 2, row 2, cell 1. A first hanging mark stays in row 21, giving
  // page 2, row 1, cell 20.
  if (at.cells < format.columns) {
    cell = at.cells + 1;
  } else if (!paragraphEnd && !pair && !at.hung && HangsAtRowEnd(text[caret])) {
    cell = format.columns;  // it hangs in the full row
  } else {
    ++row;
  }
  CaretPlace place;
  place.page = (row - 1) / format.rows + 1;
  place.row = (row - 1) % format.rows + 1;
  place.cell = cell;
  return place;
}

}  // namespace

CaretPlace LocateCaret(std::u16string_view text, std::size_t caret, const ManuscriptFormat& asked) {
  if (text.empty()) return CaretPlace{};
  // Done before any layout, because PlaceAt divides by the format's rows.
  const ManuscriptFormat format = UsableManuscriptFormat(asked);
  caret = CaretOnBoundary(text, caret);
  return PlaceAt(text, caret, format, LayOutFrom(text, caret, format, 0, ManuscriptLayout::State{1, 0, false}));
}

CaretPlace LocateCaret(std::u16string_view text, std::size_t caret, const ManuscriptIndex& index) {
  if (text.empty()) return CaretPlace{};
  caret = CaretOnBoundary(text, caret);
  return PlaceAt(text, caret, index.Format(), StateBefore(text, caret, index));
}

// The offset is clamped to the text but not moved off the middle of a CR LF or a pair, so the
// caller passes one on a boundary.
ManuscriptLayout::State LayoutBefore(std::u16string_view text, std::size_t offset, const ManuscriptIndex& index) {
  if (text.empty()) return ManuscriptLayout::State{};
  return StateBefore(text, std::min(offset, text.size()), index);
}

}  // namespace core
