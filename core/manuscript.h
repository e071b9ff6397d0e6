// The manuscript-paper (genkou youshi) layout: how many rows of a format's cells a text fills, with
// hanging punctuation (a closing mark that would start a row hangs in the last cell of the
// full row instead).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/manuscript_format.h"

namespace core {

// The closing marks that hang.
inline constexpr char16_t kHangingMarks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x300D, 0x300F,
                                             0xFF09, 0xFF3D, 0xFF5D, 0x3015, 0x3009, 0x300B,
                                             0x3011, 0x3019, 0x3017, 0x301F, 0x2019, 0x201D};

// One bit a BMP unit, set for a hanging mark: the layout asks at every row end of every text,
// and a lookup costs less than any test of the marks' values (a branch per mark would be
// mispredicted at random).
struct HangingMarkBits {
  std::uint32_t words[0x10000 / 32] = {};
  constexpr HangingMarkBits() {
    for (const char16_t mark : kHangingMarks) words[mark >> 5] |= std::uint32_t{1} << (mark & 31);
  }
};
inline constexpr HangingMarkBits kHangingMarkBits;

[[nodiscard]] constexpr bool HangsAtRowEnd(char16_t u) {
  return ((kHangingMarkBits.words[u >> 5] >> (u & 31)) & 1u) != 0;
}

// Rows and pages of a format: pages round up, so a text of 4 rows takes 1 page.
struct ManuscriptSize {
  std::int64_t rows = 0;
  std::int64_t rowsPerPage = ManuscriptFormat::kDefaultSide;
  [[nodiscard]] std::int64_t Pages() const { return (rows + PerPage() - 1) / PerPage(); }
  [[nodiscard]] std::int64_t WholePages() const { return rows / PerPage(); }
  [[nodiscard]] std::int64_t RowsLeft() const { return rows % PerPage(); }

 private:
  [[nodiscard]] std::int64_t PerPage() const { return rowsPerPage > 0 ? rowsPerPage : 1; }
};

// Lays characters out one at a time, or a run of BMP characters (no surrogates, no line break)
// in bulk, which only looks at the characters that meet a full row.
class ManuscriptLayout {
 public:
  // Where the layout stands after some characters: enough to go on from there.
  struct State {
    std::int64_t rows = 0;
    std::int64_t cells = 0;  // cells used in the current row
    bool hung = false;       // a mark hangs past the current row's end
  };

  ManuscriptLayout() = default;
  // Columns outside 1-200 are 20 (UsableManuscriptFormat).
  explicit ManuscriptLayout(int columns) : columns_(UsableColumns(columns)) {}
  ManuscriptLayout(int columns, const State& state)
      : columns_(UsableColumns(columns)), rows_(state.rows), cells_(state.cells), hung_(state.hung) {}

  // Each paragraph starts a row, an empty one too.
  void StartParagraph() {
    ++rows_;
    cells_ = 0;
    hung_ = false;
  }
  // A character that never hangs (a surrogate pair).
  void Place() {
    if (cells_ < columns_) {
      ++cells_;
    } else {
      ++rows_;
      cells_ = 1;
      hung_ = false;
    }
  }
  void PlaceRun(const char16_t* units, std::size_t count) {
    const auto room = static_cast<std::size_t>(columns_ - cells_);
    if (count <= room) {
      cells_ += static_cast<std::int64_t>(count);
      return;
    }
    const auto row = static_cast<std::size_t>(columns_);
    std::int64_t rows = rows_;
    std::size_t i = room;
    while (true) {
      // units[i] meets a full row: it hangs there, once, or starts the next row.
      if (!hung_ && HangsAtRowEnd(units[i])) {
        hung_ = true;
        if (++i == count) {
          rows_ = rows;
          cells_ = columns_;
          return;
        }
      }
      // units[i] starts a row, and so does every row-th unit after it up to the first that
      // would hang. Their tests do not wait on each other, where laying out one row after
      // another would wait at each row on the test before.
      hung_ = false;
      ++rows;
      std::size_t next = i + row;
      while (next < count && !HangsAtRowEnd(units[next])) {
        ++rows;
        next += row;
      }
      if (next >= count) {
        rows_ = rows;
        cells_ = static_cast<std::int64_t>(count - (next - row));
        return;
      }
      i = next;
    }
  }
  [[nodiscard]] std::int64_t Rows() const { return rows_; }
  [[nodiscard]] int Columns() const { return columns_; }
  [[nodiscard]] State Now() const { return State{rows_, cells_, hung_}; }

 private:
  static int UsableColumns(int columns) { return IsManuscriptSide(columns) ? columns : ManuscriptFormat::kDefaultSide; }

  std::int64_t columns_ = ManuscriptFormat::kDefaultSide;
  std::int64_t rows_ = 0;
  std::int64_t cells_ = 0;
  bool hung_ = false;
};

}  // namespace core
