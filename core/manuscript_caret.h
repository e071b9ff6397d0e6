// Where the caret stands on manuscript paper: page, row and cell, each from 1. The whole-text
// pass leaves an index of where the layout stood every few thousand units, so that a caret
// move answers from the nearest of them instead of laying the text out again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/manuscript.h"
#include "core/manuscript_format.h"
#include "core/text_stats.h"

namespace core {

struct CaretPlace {
  std::int64_t page = 1;
  std::int64_t row = 1;   // in its page
  std::int64_t cell = 1;  // in its row

  friend bool operator==(const CaretPlace& a, const CaretPlace& b) {
    return a.page == b.page && a.row == b.row && a.cell == b.cell;
  }
};

// Running sums of the details pass at the end of each of its blocks, over the units before it:
// what the selection's figures take from the whole text's pass.
struct UnitSums {
  std::uint64_t ascii = 0;        // units below U+0080
  std::uint64_t below800 = 0;     // units below U+0800
  std::uint64_t pairedUnits = 0;  // units of surrogate pairs whose high half is before the end
  std::uint64_t unitHalves = 0;   // each unit's own width in half cells (core/width.h)
};

// What the whole text's details pass leaves behind for later questions about the same text:
// where the caret stands, and the figures of a selection.
class ManuscriptIndex {
 public:
  // Units between two checkpoints at most (plus a CR LF or a pair that straddles one).
  static constexpr std::size_t kCheckpointUnits = 4096;
  // Units between two sums; the vector pass's block.
  static constexpr std::size_t kSumUnits = 4096;

  struct Checkpoint {
    std::size_t offset;  // a character boundary, never inside a CR LF or a pair
    ManuscriptLayout::State state;
  };

  ManuscriptIndex() = default;
  ManuscriptIndex(const ManuscriptFormat& format, std::size_t textSize)
      : format_(UsableManuscriptFormat(format)), textSize_(textSize) {}

  [[nodiscard]] const ManuscriptFormat& Format() const { return format_; }
  [[nodiscard]] std::size_t TextSize() const { return textSize_; }
  [[nodiscard]] const std::vector<Checkpoint>& Checkpoints() const { return checkpoints_; }
  // Offsets must come in increasing order.
  void Add(std::size_t offset, const ManuscriptLayout::State& state) { checkpoints_.push_back({offset, state}); }

  // What the ruby rules took out before a paragraph's start, at the first paragraph after every
  // kSumUnits: no cut reaches across a line break, so the lines after it are walked on their own.
  struct RubyPoint {
    std::size_t offset;
    TextStats removed;  // every field a count of units cut; lines 0
  };
  [[nodiscard]] const std::vector<RubyPoint>& RubyPoints() const { return rubyPoints_; }
  void AddRubyPoint(std::size_t offset, const TextStats& removed) { rubyPoints_.push_back({offset, removed}); }

  // Sums at end = (k + 1) * kSumUnits for k = 0, 1, ..., as far as the vector pass went.
  [[nodiscard]] const std::vector<UnitSums>& Sums() const { return sums_; }
  void AddSums(std::size_t end, const UnitSums& sums) {
    if (end == (sums_.size() + 1) * kSumUnits) sums_.push_back(sums);  // a short last block is not kept
  }

 private:
  ManuscriptFormat format_;
  std::size_t textSize_ = 0;
  std::vector<Checkpoint> checkpoints_;
  std::vector<UnitSums> sums_;
  std::vector<RubyPoint> rubyPoints_;
};

// The caret before text[caret] (caret == text.size(): at the end):
// - before a character: that character's cell; a closing mark that hangs past a full row
//   reports the row's last cell;
// - at a paragraph's end (before its CR LF or at the end of the text): the cell after its last
//   character, or cell 1 of the next row when its row is full; an empty paragraph: cell 1.
// A caret past the end counts as at the end; one between CR and LF, or inside a surrogate pair,
// as before the pair. Lays out the whole text before the caret: O(caret).
[[nodiscard]] CaretPlace LocateCaret(std::u16string_view text, std::size_t caret,
                                     const ManuscriptFormat& format);
// The same from an index built by MeasureCountedText over this very text: O(kCheckpointUnits).
// An index of another text's length is not used: the caret is then placed from the start.
[[nodiscard]] CaretPlace LocateCaret(std::u16string_view text, std::size_t caret,
                                     const ManuscriptIndex& index);

// Where the layout of the whole text stands before text[offset], an offset on a character
// boundary (not inside a CR LF or a pair): what MeasureSelection takes for a selection's later
// paragraphs. O(kCheckpointUnits) with the index of this text.
[[nodiscard]] ManuscriptLayout::State LayoutBefore(std::u16string_view text, std::size_t offset,
                                                   const ManuscriptIndex& index);

}  // namespace core
