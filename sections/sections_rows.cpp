// The rows of the 設問 window and which of them a count changed.
#include "sections/sections_rows.h"

#include <algorithm>

#include "core/texts_ja.h"
#include "sections/sections_texts.h"

namespace sections {
namespace {

std::wstring Wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

// The sizes are compared first because the three-iterator std::equal reads as many units of `kept`
// as `title` has, which would run past a shorter one.
bool SameTitle(const std::wstring& kept, std::u16string_view title) {
  return kept.size() == title.size() && std::equal(title.begin(), title.end(), kept.begin());
}

}  // namespace

std::vector<SectionRows::Span> SectionRows::Update(std::u16string_view text, const core::CountOptions& options,
                                                   const core::SectionThresholds& thresholds) {
  scratch_ = core::SplitSections(text);
  std::vector<Span> spans;
  auto changed = [&spans](int row) {
    // Rows arrive in rising order, so a row just after the last span extends it: changed rows 2, 3
    // and 5 give {2, 3} and {5, 5}.
    if (!spans.empty() && spans.back().last == row - 1) {
      spans.back().last = row;
    } else {
      spans.push_back({row, row});
    }
  };
  // Taken before the resize: rows added by it hold default values that could match real figures by
  // chance, so `i < oldCount` makes them count as changed.
  const std::size_t oldCount = rows_.size();
  rows_.resize(scratch_.size());
  over_ = under_ = 0;
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    const core::Section& s = scratch_[i];
    SectionRow& row = rows_[i];
    const core::SectionFigures figures = core::MeasureSection(text, s, options, thresholds);
    const std::u16string_view title =
        s.untitled ? std::u16string_view(core::texts::kSectionUntitled) : text.substr(s.start, s.titleLength);
    bool same = i < oldCount && row.figures == figures && row.section.limit == s.limit &&
                row.section.untitled == s.untitled && SameTitle(row.title, title);
    if (!same) {
      row.title.assign(title.begin(), title.end());
      row.figures = figures;
      changed(static_cast<int>(i));
    }
    // Stored even for an unchanged row: typing in an earlier answer shifts the offsets of those
    // after it, and RowAt and SelectBody rely on them.
    row.section = s;
    if (core::IsOverVerdict(figures.verdict)) ++over_;
    if (core::IsUnderVerdict(figures.verdict)) ++under_;
  }
  return spans;
}

// Finds the first row starting after `offset` and steps one back, which needs the rows in order of
// their start. With starts 0, 40 and 90, offset 40 gives row 1 and offset 500 gives row 2. An
// offset before the first start, or an empty list, gives -1.
int SectionRows::RowAt(std::size_t offset) const {
  const auto after = std::upper_bound(rows_.begin(), rows_.end(), offset,
                                      [](std::size_t at, const SectionRow& r) { return at < r.section.start; });
  return static_cast<int>(after - rows_.begin()) - 1;
}

std::wstring SectionRows::CellText(int index, int column) const {
  const SectionRow& row = Row(index);
  switch (column) {
    case 0:
      return row.title;
    case 1:
      return std::to_wstring(row.figures.characters);
    case 2:
      return Wide(core::SectionLimitText(row.section.limit));
    case 3:
      // No limit leaves the cell blank, while a limit without a ratio shows the dash.
      if (row.section.limit.mode == core::SectionMode::None) return L"";
      return row.figures.ratio ? std::to_wstring(*row.figures.ratio) + texts::kPercent : texts::kNoRatio;
    case 4:
      return Wide(core::SectionVerdictName(row.figures.verdict));
    default:
      return L"";
  }
}

}  // namespace sections
