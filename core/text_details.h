// The details window's figures of a text (the whole text or a selection): the main count's
// figures and what the main window does not show, the lengths in UTF-8 and UTF-16, the
// full-width and half-width units, the manuscript-paper rows of a page format and the count
// without ruby notation.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/grapheme_count.h"
#include "core/manuscript.h"
#include "core/manuscript_caret.h"
#include "core/manuscript_format.h"
#include "core/text_stats.h"

namespace core {

struct TextFigures {
  TextStats stats;              // as CountText gives them: every kind counted
  std::int64_t utf8Bytes = 0;   // CR LF 2, a surrogate pair 4, a lone surrogate 3 (U+FFFD)
  std::int64_t utf16Bytes = 0;  // 2 a unit
  std::int64_t fullWidth = 0;   // units of 2 bytes by the main count's rule
  std::int64_t halfWidth = 0;   // units of 1 byte, the CR LF line breaks left out
  ManuscriptSize manuscript;     // in the format measured for
  TextStats withoutRuby;         // stats of the text with ruby notation taken out, every kind counted
  GraphemeCounts graphemes;      // characters as the eye sees them; Counted applies the boxes
};

[[nodiscard]] TextFigures MeasureText(std::u16string_view text, const ManuscriptFormat& format = {});
// The same for a text whose CountText is known already (the recount's), which is not redone.
// With `index`, the pass also leaves there what LocateCaret needs to place a caret in this text
// without laying it out again.
[[nodiscard]] TextFigures MeasureCountedText(std::u16string_view text, const TextStats& counted,
                                             const ManuscriptFormat& format = {},
                                             ManuscriptIndex* index = nullptr);
// The figures of text[from, to), as MeasureText(text.substr(from, to - from), format) gives
// them, with what the whole text's pass left in `index` (MeasureCountedText over this very
// text) taken from there: the UTF-8 length's sums and the rows of every paragraph after the
// selection's first. It costs the selection's recount and ruby walk, the layout of its first
// paragraph and a few thousand units at either end. An index of another length is not used.
[[nodiscard]] TextFigures MeasureSelection(std::u16string_view text, std::size_t from, std::size_t to,
                                           const ManuscriptIndex& index);
// The same with a chosen kernel, one of RunnableKernels(), so tests reach every vector path.
[[nodiscard]] TextFigures MeasureTextWith(std::u16string_view text, Kernel kernel,
                                          const ManuscriptFormat& format = {},
                                          ManuscriptIndex* index = nullptr);

}  // namespace core
