// The details figures: the recount's own pass for the main figures, then one pass of its own
// for the UTF-8 length, the manuscript-paper rows, the ruby filter's walk and the grapheme
// count. A selection takes what it can from the whole text's pass.
#include "core/text_details.h"

#include <algorithm>

#include "core/ruby_notation.h"
#include "core/simd.h"
#include "core/simd_ops.h"
#include "core/text_details_kernel.h"
#include "core/utf16.h"

namespace core {

namespace detail {
const FigureByteChecks kFigureByteChecks;
}  // namespace detail

namespace {

// The lane work of one block with the widest loop at or below `kernel`; false for scalar.
bool ScanBlock(Kernel kernel, const char16_t* p, std::size_t units, detail::FigureMasks& masks) {
#if COUNTORA_AVX512_KERNELS
  if (kernel >= Kernel::Avx512) {
    detail::ScanFigureBlockAvx512(p, units, masks);
    return true;
  }
#endif
#if COUNTORA_AVX2_KERNELS
  if (kernel >= Kernel::Avx2) {
    detail::ScanFigureBlockAvx2(p, units, masks);
    return true;
  }
#endif
#if COUNTORA_SSE2
  if (kernel != Kernel::Scalar) {
    detail::ScanFigureBlock<detail::Sse2Ops>(p, units, masks);
    return true;
  }
#endif
  (void)kernel;
  (void)p;
  (void)units;
  (void)masks;
  return false;
}

// A block at a time: its lane work, then its events in order, then the grapheme tally's units
// in order (the two never wait on each other), then the scalar rest.
void Scan(detail::FigureScan& scan, Kernel kernel) {
  constexpr std::size_t kStep = detail::FigureMasks::kStep;
  const std::size_t vectorEnd = (scan.size / kStep) * kStep;
  detail::FigureMasks masks;
  std::size_t done = 0;
  while (done < vectorEnd) {
    const std::size_t units = std::min(detail::FigureScan::kBlockUnits, vectorEnd - done);
    if (!ScanBlock(kernel, scan.p + done, units, masks)) break;
    scan.ascii += masks.ascii;
    scan.below800 += masks.below800;
    const std::size_t steps = units / kStep;
    for (std::size_t k = 0; k < steps; ++k) {
      for (std::uint64_t found = masks.events[k]; found != 0; found &= found - 1) {
        scan.Event(done + k * kStep + detail::LowestSetBit64(found));
      }
    }
    if (scan.graphemes != nullptr) {
      // A plain unit's width is its range's: 1 for ASCII and half-width katakana, else 2.
      scan.unitHalves += static_cast<std::int64_t>(2 * masks.plain - masks.ascii - masks.halfKana);
      if (masks.anyUnplain != 0) {
        for (std::size_t k = 0; k < steps; ++k) {
          for (std::uint64_t found = masks.unplain[k]; found != 0; found &= found - 1) {
            const std::size_t at = done + k * kStep + detail::LowestSetBit64(found);
            scan.unitHalves += detail::WidthHalvesOf(scan.p[at]);
            scan.graphemes->At(at);
          }
        }
      }
    }
    done += units;
    scan.EndBlock(done);
  }
  scan.ScalarRange(done, scan.size);
  scan.Finish();
}

// The figures that follow from the recount's and the unit sums.
void SetLengths(TextFigures& f, std::int64_t units, const UnitSums& sums) {
  const auto breaks = static_cast<std::int64_t>(f.stats.lines) - 1;
  const std::int64_t singleByteUnits = 2 * units - static_cast<std::int64_t>(f.stats.bytes);
  f.utf16Bytes = 2 * units;
  // 1 byte below U+0080, 2 below U+0800, 3 above; a pair's two units are 4 bytes, not 6.
  f.utf8Bytes = units + (units - static_cast<std::int64_t>(sums.ascii)) +
                (units - static_cast<std::int64_t>(sums.below800)) -
                static_cast<std::int64_t>(sums.pairedUnits);
  f.halfWidth = singleByteUnits - 2 * breaks;
  f.fullWidth = units - singleByteUnits;
}

TextFigures Measure(std::u16string_view text, const TextStats& counted, Kernel kernel,
                    const ManuscriptFormat& asked, ManuscriptIndex* index) {
  const ManuscriptFormat format = UsableManuscriptFormat(asked);
  TextFigures f;
  f.stats = counted;

  detail::FigureScan scan;
  scan.p = text.data();
  scan.size = text.size();
  scan.layout = ManuscriptLayout(format.columns);
  detail::RubyTally rubyTally;
  detail::RubyWalker<detail::RubyTally> ruby(text, rubyTally);
  scan.ruby = &ruby;  // before StartIndex, which marks where the walk stands
  detail::GraphemeTally graphemes(text.data(), text.size());
  scan.graphemes = &graphemes;
  if (!text.empty()) scan.layout.StartParagraph();  // an empty text fills no row
  if (index != nullptr) {
    *index = ManuscriptIndex(format, text.size());
    scan.StartIndex(index);
  }
  Scan(scan, kernel);

  SetLengths(f, static_cast<std::int64_t>(text.size()), UnitSums{scan.ascii, scan.below800, scan.pairedUnits});
  f.manuscript.rows = scan.layout.Rows();
  f.manuscript.rowsPerPage = format.rows;
  f.graphemes = graphemes.Counts(counted, scan.unitHalves);
  f.withoutRuby = rubyTally.From(counted);
  return f;
}

// The rows of a text of one paragraph, or of its own.
std::int64_t RowsOf(std::u16string_view text, const ManuscriptFormat& format) {
  if (text.empty()) return 0;
  detail::FigureScan scan;
  scan.p = text.data();
  scan.size = text.size();
  scan.layout = ManuscriptLayout(format.columns);
  scan.layout.StartParagraph();
  Scan(scan, BestKernel());
  return scan.layout.Rows();
}

bool PairAt(std::u16string_view t, std::size_t k) {
  return IsPairAt(t, k);
}

// The unit sums over text[0, end): the whole pass's at the block end before it, and the units
// from there counted one by one. pairedUnits counts the pairs whose high half is before end.
UnitSums SumsBefore(std::u16string_view t, const ManuscriptIndex& index, std::size_t end) {
  const auto& sums = index.Sums();
  const std::size_t blocks = std::min(end / ManuscriptIndex::kSumUnits, sums.size());
  UnitSums s = blocks == 0 ? UnitSums{} : sums[blocks - 1];
  for (std::size_t k = blocks * ManuscriptIndex::kSumUnits; k < end; ++k) {
    s.ascii += t[k] < 0x80;
    s.below800 += t[k] < 0x800;
    s.pairedUnits += PairAt(t, k) ? 2 : 0;
    s.unitHalves += static_cast<std::uint64_t>(detail::WidthHalvesOf(t[k]));
  }
  return s;
}

bool IsBreak(char16_t u) { return u == u'\r' || u == u'\n'; }

// What the rules took out of text[0, at), `at` next to a line break (before or after it): the
// tally at the last ruby point before it, and the whole lines from there walked on their own.
TextStats RubyRemovedBefore(std::u16string_view t, const ManuscriptIndex& index, std::size_t at) {
  const auto& points = index.RubyPoints();
  const auto after = std::upper_bound(points.begin(), points.end(), at,
                                      [](std::size_t a, const ManuscriptIndex::RubyPoint& p) { return a < p.offset; });
  const ManuscriptIndex::RubyPoint& from = *(after - 1);  // the first is at 0
  TextStats removed = detail::RubyRemoved(t.substr(from.offset, at - from.offset));
  removed.characters += from.removed.characters;
  removed.bytes += from.removed.bytes;
  removed.halfWidthSpaces += from.removed.halfWidthSpaces;
  removed.fullWidthSpaces += from.removed.fullWidthSpaces;
  removed.tabs += from.removed.tabs;
  return removed;
}

// The selection's count without ruby notation: its first and last lines walked on their own (a
// mark cut by the selection's end is no mark in it), the whole lines between as the whole
// text's walk found them.
TextStats SelectionWithoutRuby(std::u16string_view t, std::size_t from, std::size_t to, const TextStats& stats,
                               const ManuscriptIndex& index) {
  std::size_t firstBreak = from;
  while (firstBreak < to && !IsBreak(t[firstBreak])) ++firstBreak;
  if (firstBreak == to || index.RubyPoints().empty() || index.RubyPoints().front().offset != 0) {
    return CountWithoutRuby(t.substr(from, to - from), stats);
  }
  std::size_t lastLine = to;
  while (!IsBreak(t[lastLine - 1])) --lastLine;
  detail::RubyTally own;
  own.removed = detail::RubyRemoved(t.substr(from, firstBreak - from));
  const TextStats last = detail::RubyRemoved(t.substr(lastLine, to - lastLine));
  const TextStats upToLast = RubyRemovedBefore(t, index, lastLine);
  const TextStats upToFirst = RubyRemovedBefore(t, index, firstBreak);
  own.removed.characters += last.characters + upToLast.characters - upToFirst.characters;
  own.removed.bytes += last.bytes + upToLast.bytes - upToFirst.bytes;
  own.removed.halfWidthSpaces += last.halfWidthSpaces + upToLast.halfWidthSpaces - upToFirst.halfWidthSpaces;
  own.removed.fullWidthSpaces += last.fullWidthSpaces + upToLast.fullWidthSpaces - upToFirst.fullWidthSpaces;
  own.removed.tabs += last.tabs + upToLast.tabs - upToFirst.tabs;
  return own.From(stats);
}

}  // namespace

TextFigures MeasureText(std::u16string_view text, const ManuscriptFormat& format) {
  return MeasureTextWith(text, BestKernel(), format);
}

TextFigures MeasureCountedText(std::u16string_view text, const TextStats& counted,
                               const ManuscriptFormat& format, ManuscriptIndex* index) {
  return Measure(text, counted, BestKernel(), format, index);
}

TextFigures MeasureTextWith(std::u16string_view text, Kernel kernel, const ManuscriptFormat& format,
                            ManuscriptIndex* index) {
  return Measure(text, CountTextWith(text, kernel), kernel, format, index);
}

TextFigures MeasureSelection(std::u16string_view text, std::size_t from, std::size_t to,
                             const ManuscriptIndex& index) {
  to = std::min(to, text.size());
  from = std::min(from, to);
  const std::u16string_view selected = text.substr(from, to - from);
  const ManuscriptFormat& format = index.Format();
  if (index.TextSize() != text.size() || index.Checkpoints().empty()) return MeasureText(selected, format);

  TextFigures f;
  f.stats = CountText(selected);
  f.withoutRuby = SelectionWithoutRuby(text, from, to, f.stats, index);
  // Sums: what lies between the two ends. A pair cut by the end is two lone halves in the
  // selection, so the one whose high half is the last unit is not the selection's.
  const UnitSums before = SumsBefore(text, index, from);
  UnitSums upTo = SumsBefore(text, index, to);
  f.graphemes = CountGraphemesKnowing(selected, f.stats, static_cast<std::int64_t>(upTo.unitHalves - before.unitHalves),
                                      BestKernel());
  if (to > from && PairAt(text, to - 1)) upTo.pairedUnits -= 2;
  SetLengths(f, static_cast<std::int64_t>(selected.size()),
             UnitSums{upTo.ascii - before.ascii, upTo.below800 - before.below800,
                      upTo.pairedUnits - before.pairedUnits});

  // Rows: the first paragraph starts where the selection does, so it is laid out on its own;
  // every later one starts a row in the whole text too, and its rows are the whole layout's.
  f.manuscript.rowsPerPage = format.rows;
  std::size_t firstBreak = to;
  for (std::size_t k = from; k + 1 < to; ++k) {
    if (text[k] == u'\r' && text[k + 1] == u'\n') {
      firstBreak = k;
      break;
    }
  }
  if (firstBreak == to) {
    f.manuscript.rows = RowsOf(selected, format);
    return f;
  }
  const std::int64_t firstRows = std::max<std::int64_t>(1, RowsOf(text.substr(from, firstBreak - from), format));
  const ManuscriptLayout::State second = LayoutBefore(text, firstBreak + 2, index);
  // An end inside a CR LF or a pair leaves a lone CR or high half, one cell of its own.
  const bool cutEnd = to < text.size() && ((text[to - 1] == u'\r' && text[to] == u'\n') || PairAt(text, to - 1));
  ManuscriptLayout last(format.columns, LayoutBefore(text, cutEnd ? to - 1 : to, index));
  if (cutEnd) last.Place();
  f.manuscript.rows = firstRows + last.Rows() - second.rows + 1;
  return f;
}

struct DetailsStream::Carried {
  ManuscriptLayout layout;
  detail::GraphemeWalker walker;
  bool walking = false;
  UnitSums sums;
};

DetailsStream::DetailsStream(const ManuscriptFormat& format, Kernel kernel, std::size_t chunkUnits)
    : format_(UsableManuscriptFormat(format)),
      kernel_(kernel),
      chunkUnits_(chunkUnits == 0 ? 1 : chunkUnits),
      carried_(std::make_unique<Carried>()) {
  carried_->layout = ManuscriptLayout(format_.columns);
}

DetailsStream::~DetailsStream() = default;

void DetailsStream::Add(std::u16string_view text) {
  if (text.empty()) return;
  if (units_ == 0) carried_->layout.StartParagraph();  // an empty text fills no row
  units_ += static_cast<std::int64_t>(text.size());
  ruby_.Add(text);
  kept_.append(text);
  // The grapheme walk looks 3 units past where it stands, and a CR LF or a pair is not cut.
  constexpr std::size_t kAhead = 3;
  if (kept_.size() < chunkUnits_ + kAhead) return;
  std::size_t end = kept_.size() - kAhead;
  const char16_t last = kept_[end - 1];
  const char16_t next = kept_[end];
  if ((last == u'\r' && next == u'\n') || (IsHighSurrogate(last) && IsLowSurrogate(next))) --end;
  if (end == 0) return;
  Scan(end);
  kept_.erase(0, end);
}

// Scans kept_[0, end), the rest read only as what lies ahead.
void DetailsStream::Scan(std::size_t end) {
  Carried& c = *carried_;
  detail::FigureScan scan;
  scan.p = kept_.data();
  scan.size = end;
  scan.layout = c.layout;
  detail::GraphemeTally graphemes(kept_.data(), end, kept_.size(), c.walker, c.walking);
  scan.graphemes = &graphemes;
  core::Scan(scan, kernel_);
  c.layout = scan.layout;
  c.walking = graphemes.Walking();
  c.walker = graphemes.EndPiece();
  c.sums.ascii += scan.ascii;
  c.sums.below800 += scan.below800;
  c.sums.pairedUnits += scan.pairedUnits;
  c.sums.unitHalves += static_cast<std::uint64_t>(scan.unitHalves);
}

TextFigures DetailsStream::Finish(const TextStats& counted) {
  Scan(kept_.size());
  kept_.clear();
  const Carried& c = *carried_;
  TextFigures f;
  f.stats = counted;
  SetLengths(f, units_, c.sums);
  f.manuscript.rows = c.layout.Rows();
  f.manuscript.rowsPerPage = format_.rows;
  f.graphemes = detail::GraphemeTally::CountsOf(c.walker, units_, counted, static_cast<std::int64_t>(c.sums.unitHalves));
  detail::RubyTally ruby;
  ruby.removed = ruby_.Removed();
  f.withoutRuby = ruby.From(counted);
  return f;
}

}  // namespace core
