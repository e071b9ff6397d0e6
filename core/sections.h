// Answers with their own limits: a text split into answers at its heading lines, the limit
// each heading states, and each answer's count judged against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/text_stats.h"

namespace core {

enum class SectionMode {
  None,     // the heading states no limit
  AtMost,   // 以内 (also まで, 内, 未満, N字 alone)
  AtLeast,  // 以上
  About,    // 程度 (also 前後, 約, くらい): N +- 10 %
  Range,    // 範囲: M to N
};

// A limit as it is kept. AtMost has max only, AtLeast min only, About both equal to the N
// written, Range M and N (the smaller first).
struct SectionLimit {
  SectionMode mode = SectionMode::None;
  std::optional<std::int64_t> min;
  std::optional<std::int64_t> max;
  friend bool operator==(const SectionLimit& a, const SectionLimit& b) {
    return a.mode == b.mode && a.min == b.min && a.max == b.max;
  }
};

// The largest number read as a limit. A longer number is no limit: a count never comes near
// it, and the verdict's products stay inside 64 bits.
inline constexpr std::int64_t kMaxSectionLimit = 999'999'999'999'999;

// The longest heading line, in UTF-16 units without its line break.
inline constexpr std::size_t kMaxHeadingUnits = 80;

// The first limit written anywhere in `line` (one line, no line break), or mode None.
[[nodiscard]] SectionLimit FindSectionLimit(std::u16string_view line);

// Whether `line` (without its line break) is a heading line: at most 80 units that state a
// limit in brackets or at the line's end, or begin with a heading mark. `limit`, when given,
// receives the heading's limit (the first in the line).
[[nodiscard]] bool IsHeadingLine(std::u16string_view line, SectionLimit* limit = nullptr);

// One answer of a text, as offsets into it (UTF-16 units).
struct Section {
  std::size_t start = 0;          // where the answer begins: its heading line, or 0 for the untitled
  std::size_t titleLength = 0;    // the heading line without its break; 0 for the untitled
  bool untitled = false;          // the text before the first heading: 「(見出しなし)」
  std::size_t bodyStart = 0;      // the body, line breaks at both ends left out
  std::size_t bodyLength = 0;
  SectionLimit limit;
};

// The answers of `text`, in order. Lines end at CR LF, a lone CR or a lone LF. Text before
// the first heading is an untitled answer unless it is only line breaks. An answer runs from
// its start to the next answer's start (the last to the text's end).
[[nodiscard]] std::vector<Section> SplitSections(std::u16string_view text);

// Index of the answer holding `offset` (a caret position), or -1 when there are none.
[[nodiscard]] std::ptrdiff_t SectionAt(const std::vector<Section>& sections, std::size_t offset);

enum class SectionVerdict {
  None,           // no limit
  Over,           // 超過 (以内 or 範囲 over its max)
  Enough,         // 十分
  SlightlyShort,  // やや不足
  Short,          // 不足
  Within,         // 範囲内 (程度 or 範囲)
  Many,           // 多い (程度)
  Few,            // 少ない (程度)
  Reached,        // 達成 (以上)
};

// The verdicts the window marks in colour and its summary counts: 超過 and 不足.
[[nodiscard]] constexpr bool IsOverVerdict(SectionVerdict v) { return v == SectionVerdict::Over; }
[[nodiscard]] constexpr bool IsUnderVerdict(SectionVerdict v) { return v == SectionVerdict::Short; }

// The 以内 thresholds in percent (the SectionGood and SectionLow settings).
struct SectionThresholds {
  int good = 90;
  int low = 80;
};

struct SectionFigures {
  std::int64_t characters = 0;         // the body's count, the check boxes applied
  std::optional<std::int64_t> ratio;   // whole percent, rounded down; none with no limit or a limit of 0
  SectionVerdict verdict = SectionVerdict::None;
  friend bool operator==(const SectionFigures& a, const SectionFigures& b) {
    return a.characters == b.characters && a.ratio == b.ratio && a.verdict == b.verdict;
  }
  friend bool operator!=(const SectionFigures& a, const SectionFigures& b) { return !(a == b); }
};

// `characters` judged against `limit`: the ratio over the max (over the min where there is
// none) and the verdict.
[[nodiscard]] SectionFigures JudgeSection(std::int64_t characters, const SectionLimit& limit,
                                          const SectionThresholds& thresholds);

// The body of `section` counted as the main count counts, and judged.
[[nodiscard]] SectionFigures MeasureSection(std::u16string_view text, const Section& section,
                                            const CountOptions& options,
                                            const SectionThresholds& thresholds);

// The user-visible names: 以内/以上/程度/範囲 ("" for None), the verdict ("" for None).
[[nodiscard]] std::u16string_view SectionModeName(SectionMode mode);
[[nodiscard]] std::u16string_view SectionVerdictName(SectionVerdict verdict);
// The limit as the window's 制限 column shows it: 400字以内, 400字以上, 400字程度, 300～400字.
[[nodiscard]] std::u16string SectionLimitText(const SectionLimit& limit);

}  // namespace core
