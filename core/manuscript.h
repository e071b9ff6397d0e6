// The manuscript-paper (genkou youshi) layout: how many rows of 20 cells a text fills, with
// hanging punctuation (a closing mark that would start a row hangs in the last cell of the
// full row instead).
#pragma once

#include <cstddef>
#include <cstdint>

namespace core {

inline constexpr std::int64_t kManuscriptColumns = 20;
inline constexpr std::int64_t kManuscriptRowsPerPage = 20;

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

// Rows and pages: pages round up; the display shows whole pages and the rows left over.
struct ManuscriptSize {
  std::int64_t rows = 0;
  [[nodiscard]] std::int64_t Pages() const {
    return (rows + kManuscriptRowsPerPage - 1) / kManuscriptRowsPerPage;
  }
  [[nodiscard]] std::int64_t WholePages() const { return rows / kManuscriptRowsPerPage; }
  [[nodiscard]] std::int64_t RowsLeft() const { return rows % kManuscriptRowsPerPage; }
};

// Lays characters out one at a time, or a run of BMP characters (no surrogates, no line break)
// a row at a time, which only looks at the character that meets a full row.
class ManuscriptLayout {
 public:
  // Each paragraph starts a row, an empty one too.
  void StartParagraph() {
    ++rows_;
    cells_ = 0;
    hung_ = false;
  }
  void Place(bool hangs) {
    if (cells_ < kManuscriptColumns) {
      ++cells_;
    } else if (hangs && !hung_) {
      hung_ = true;  // one mark hangs; a second starts the next row
    } else {
      ++rows_;
      cells_ = 1;
      hung_ = false;
    }
  }
  void PlaceRun(const char16_t* units, std::size_t count) {
    const auto room = static_cast<std::size_t>(kManuscriptColumns - cells_);
    if (count <= room) {
      cells_ += static_cast<std::int64_t>(count);
      return;
    }
    std::size_t i = room;
    // Each step meets a full row: the unit hangs or starts a row that the next units fill.
    // Chosen without branches, which would be mispredicted at every row end.
    constexpr std::size_t kRow = static_cast<std::size_t>(kManuscriptColumns);
    constexpr std::size_t kGroup = 8;
    while (i < count) {
      // Eight full rows at once when none of the units that would start them hangs: their
      // tests do not wait on each other, where the step below waits on the step before.
      if (!hung_ && count - i >= kGroup * kRow) {
        bool anyHangs = false;
        for (std::size_t k = 0; k < kGroup; ++k) anyHangs |= HangsAtRowEnd(units[i + k * kRow]);
        if (!anyHangs) {
          rows_ += static_cast<std::int64_t>(kGroup);
          i += kGroup * kRow;
          cells_ = kManuscriptColumns;  // the last of them is full
          continue;
        }
      }
      const bool hangs = HangsAtRowEnd(units[i]) & !hung_;
      rows_ += hangs ? 0 : 1;
      hung_ = hangs;
      ++i;
      const std::size_t fill = hangs ? 0 : static_cast<std::size_t>(kManuscriptColumns - 1);
      const std::size_t left = count - i;
      const std::size_t take = left < fill ? left : fill;
      i += take;
      cells_ = hangs ? kManuscriptColumns : 1 + static_cast<std::int64_t>(take);
    }
  }
  [[nodiscard]] std::int64_t Rows() const { return rows_; }

 private:
  std::int64_t rows_ = 0;
  std::int64_t cells_ = 0;  // cells used in the current row
  bool hung_ = false;       // a mark hangs past the current row's end
};

}  // namespace core
