// The 設問 window's rows: the answers of the last count, kept between counts so that a count
// can say which rows changed and only those are drawn again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/sections.h"
#include "core/text_stats.h"

namespace sections {

struct SectionRow {
  core::Section section;
  std::wstring title;  // the heading line, or 「(見出しなし)」
  core::SectionFigures figures;
};

class SectionRows {
 public:
  // The rows [first, last] that differ from before, in order, none overlapping.
  struct Span {
    int first;
    int last;
  };
  // Reads the answers of `text` again; the spans of rows whose cells changed (a row's place in
  // the text alone is no change a user sees). Rows past the old count are in the spans too.
  std::vector<Span> Update(std::u16string_view text, const core::CountOptions& options,
                           const core::SectionThresholds& thresholds);
  void Clear() { rows_.clear(); over_ = under_ = 0; }

  [[nodiscard]] int Count() const { return static_cast<int>(rows_.size()); }
  [[nodiscard]] const SectionRow& Row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  [[nodiscard]] int OverCount() const { return over_; }
  [[nodiscard]] int UnderCount() const { return under_; }
  // The row of the answer holding `offset`, or -1.
  [[nodiscard]] int RowAt(std::size_t offset) const;
  // A cell's text: 設問, 文字数, 制限, 割合, 判定.
  [[nodiscard]] std::wstring CellText(int row, int column) const;

 private:
  std::vector<SectionRow> rows_;
  std::vector<core::Section> scratch_;
  int over_ = 0;
  int under_ = 0;
};

}  // namespace sections
