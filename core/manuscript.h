// The manuscript-paper (genkou youshi) layout: how many rows of a format's cells a text fills, with
// hanging punctuation (a closing mark that would start a row hangs in the last cell of the
// full row instead).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/manuscript_format.h"

namespace core {

// The closing marks that hang: U+3001 U+3002 U+FF0C U+FF0E U+300D U+300F U+FF09 U+FF3D U+FF5D
// U+3015 U+3009 U+300B U+3011 U+3019 U+3017 U+301F U+2019 U+201D. Without branches: the
// layout asks at every row end of every text, and a branch per mark would be mispredicted at
// random.
[[nodiscard]] constexpr bool HangsAtRowEnd(char16_t u) {
  constexpr std::uint64_t kCjkMarks = (1ull << 0x01) | (1ull << 0x02) | (1ull << 0x09) |
                                      (1ull << 0x0B) | (1ull << 0x0D) | (1ull << 0x0F) |
                                      (1ull << 0x11) | (1ull << 0x15) | (1ull << 0x17) |
                                      (1ull << 0x19) | (1ull << 0x1F);  // U+3000 on
  constexpr std::uint64_t kFullWidthMarks =
      (1ull << 0x09) | (1ull << 0x0C) | (1ull << 0x0E) | (1ull << 0x3D);  // U+FF00 on
  const unsigned block = u >> 6;
  const unsigned bit = u & 63u;
  const unsigned cjk = static_cast<unsigned>(block == (0x3000u >> 6)) & static_cast<unsigned>(kCjkMarks >> bit);
  const unsigned wide = static_cast<unsigned>(block == (0xFF00u >> 6)) &
                        static_cast<unsigned>(kFullWidthMarks >> bit);
  const unsigned other = static_cast<unsigned>(u == 0xFF5D) | static_cast<unsigned>(u == 0x2019) |
                         static_cast<unsigned>(u == 0x201D);
  return ((cjk | wide) & 1u) != 0 || other != 0;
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
