// The details window's figures of a text (the whole text or a selection): the main count's
// figures and what the main window does not show, the lengths in UTF-8 and UTF-16, the
// full-width and half-width units, the manuscript-paper rows of a page format and the count
// without ruby notation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/grapheme_count.h"
#include "core/manuscript.h"
#include "core/manuscript_caret.h"
#include "core/manuscript_format.h"
#include "core/ruby_stream.h"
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

// The figures of a text that arrives in pieces of any size (a file decoded a block at a time),
// as MeasureCountedText gives them for the whole text, in memory of a few pieces whatever its
// size. Each piece is scanned as the whole text is but for its last few units, kept for the
// next: a CR LF or a pair is never cut, and the grapheme walk reads ahead as far as it would.
// Rows, the grapheme walk and the ruby walk carry their state from one piece to the next.
class DetailsStream {
 public:
  // `chunkUnits`: how much is scanned at a time; tests shrink it.
  explicit DetailsStream(const ManuscriptFormat& format = {}, Kernel kernel = BestKernel(),
                         std::size_t chunkUnits = std::size_t{32} << 10);
  ~DetailsStream();
  DetailsStream(const DetailsStream&) = delete;
  DetailsStream& operator=(const DetailsStream&) = delete;

  void Add(std::u16string_view text);
  // The figures of all the text given; `counted` is its CountText.
  [[nodiscard]] TextFigures Finish(const TextStats& counted);

 private:
  struct Carried;
  void Scan(std::size_t end);

  ManuscriptFormat format_;
  Kernel kernel_;
  std::size_t chunkUnits_;
  std::u16string kept_;  // the units not scanned yet
  std::int64_t units_ = 0;
  RubyStream ruby_;
  std::unique_ptr<Carried> carried_;
};

}  // namespace core
