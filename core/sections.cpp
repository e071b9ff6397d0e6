// Splitting a text into answers at its heading lines, and judging each answer's count.
#include <algorithm>
#include <string>

#include "core/sections.h"
#include "core/texts_ja.h"

namespace core {
namespace {

// Both units of a CR LF pair pass this test on their own, so SetBody trims such a pair one unit at
// a time.
bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// The body between `from` and `to`, line breaks at both ends left out.
void SetBody(std::u16string_view text, std::size_t from, std::size_t to, Section& section) {
  while (from < to && IsBreak(text[from])) ++from;
  while (to > from && IsBreak(text[to - 1])) --to;
  // If the range holds only breaks, the first loop has moved `from` up to `to`, so the length is 0
  // and never wraps.
  section.bodyStart = from;
  section.bodyLength = to - from;
}

// Whole percent, rounded down, without forming count * 100 for a large count.
std::int64_t Percent(std::int64_t count, std::int64_t of) {
  // `of` must not be 0; JudgeSection checks that. The remainder is below `of`, so its product
  // stays small. 1234 of 400 gives 3 * 100 + 34 * 100 / 400 = 308.
  return count / of * 100 + count % of * 100 / of;
}

}  // namespace

// One pass over the lines. A heading is pushed with only the start of its body known, and SetBody
// closes it when the next heading or the text's end is reached. In "【A】\r\nabc\r\n【B】" the first
// body is closed over 5 to 10 and trimmed to the 3 units at 5.
std::vector<Section> SplitSections(std::u16string_view text) {
  std::vector<Section> sections;
  std::size_t lineStart = 0;
  const std::size_t n = text.size();
  while (lineStart < n) {
    std::size_t lineEnd = lineStart;
    // Only a short line can be a heading: a long one is passed over without being read.
    while (lineEnd < n && !IsBreak(text[lineEnd])) ++lineEnd;
    // A non-empty line or its break always moves `next` past `lineStart`, so the loop ends even on
    // a run of empty lines.
    std::size_t next = lineEnd;
    if (next < n && text[next] == u'\r') ++next;
    if (next < n && text[next] == u'\n') ++next;  // LF alone, or after the CR
    SectionLimit limit;
    if (lineEnd - lineStart <= kMaxHeadingUnits &&
        IsHeadingLine(text.substr(lineStart, lineEnd - lineStart), &limit)) {
      // True at the first heading only, since that heading is pushed below whether or not an
      // untitled answer went before it.
      if (sections.empty()) {
        Section untitled;
        untitled.untitled = true;
        SetBody(text, 0, lineStart, untitled);
        if (untitled.bodyLength > 0) sections.push_back(untitled);
      } else {
        SetBody(text, sections.back().bodyStart, lineStart, sections.back());
      }
      Section heading;
      heading.start = lineStart;
      heading.titleLength = lineEnd - lineStart;
      heading.limit = limit;
      heading.bodyStart = next;  // its end is set by the next heading or the text's end
      sections.push_back(heading);
    }
    lineStart = next;
  }
  // No heading was found, so the whole text is one untitled answer; an empty text or one of line
  // breaks alone gives an empty list.
  if (sections.empty()) {
    Section untitled;
    untitled.untitled = true;
    SetBody(text, 0, n, untitled);
    if (untitled.bodyLength > 0) sections.push_back(untitled);
  } else {
    SetBody(text, sections.back().bodyStart, n, sections.back());
  }
  return sections;
}

// Needs the sections in order of `start`, as SplitSections returns them. An offset equal to a
// start belongs to that answer: with starts 0 and 10, offset 10 gives 1. An offset before the
// first start gives -1, as in blank lines ahead of the first heading.
std::ptrdiff_t SectionAt(const std::vector<Section>& sections, std::size_t offset) {
  const auto after = std::upper_bound(sections.begin(), sections.end(), offset,
                                      [](std::size_t at, const Section& s) { return at < s.start; });
  return (after - sections.begin()) - 1;
}

SectionFigures JudgeSection(std::int64_t characters, const SectionLimit& limit,
                            const SectionThresholds& thresholds) {
  SectionFigures f;
  f.characters = characters;
  const std::int64_t c = characters;
  const std::int64_t of = limit.max ? *limit.max : limit.min.value_or(0);
  if (limit.mode == SectionMode::None) return f;
  // A limit of 0 leaves the ratio empty but is still given a verdict below.
  if (of > 0) f.ratio = Percent(c, of);
  switch (limit.mode) {
    case SectionMode::AtMost: {
      // With a limit of 400 and thresholds 90 and 80, 401 is Over, 360 Enough, 359 and 320
      // SlightlyShort, 319 Short.
      const std::int64_t m = *limit.max;
      // c <= m <= kMaxSectionLimit below, so the products stay inside 64 bits.
      if (c > m) {
        f.verdict = SectionVerdict::Over;
      } else if (c * 100 >= m * thresholds.good) {
        f.verdict = SectionVerdict::Enough;
      } else if (c * 100 >= m * thresholds.low) {
        f.verdict = SectionVerdict::SlightlyShort;
      } else {
        f.verdict = SectionVerdict::Short;
      }
      break;
    }
    case SectionMode::AtLeast:
      f.verdict = c >= *limit.min ? SectionVerdict::Reached : SectionVerdict::Short;
      break;
    case SectionMode::About: {
      const std::int64_t m = *limit.max;
      // The first test keeps c * 10 from being formed for a huge count. For 400, both 360 and 440
      // are Within, 441 is Many and 359 Few.
      if (c > 2 * m || c * 10 > m * 11) {
        f.verdict = SectionVerdict::Many;
      } else if (c * 10 < m * 9) {
        f.verdict = SectionVerdict::Few;
      } else {
        f.verdict = SectionVerdict::Within;
      }
      break;
    }
    case SectionMode::Range:
      // Both ends belong to the range.
      f.verdict = c > *limit.max   ? SectionVerdict::Over
                  : c < *limit.min ? SectionVerdict::Short
                                   : SectionVerdict::Within;
      break;
    case SectionMode::None:
      break;
  }
  return f;
}

SectionFigures MeasureSection(std::u16string_view text, const Section& section,
                              const CountOptions& options, const SectionThresholds& thresholds) {
  // The heading line lies outside the body, so it is not counted.
  const TextStats stats = ApplyCountOptions(CountText(text.substr(section.bodyStart, section.bodyLength)), options);
  return JudgeSection(stats.characters, section.limit, thresholds);
}

std::u16string_view SectionModeName(SectionMode mode) {
  switch (mode) {
    case SectionMode::AtMost: return texts::kSectionModeAtMost;
    case SectionMode::AtLeast: return texts::kSectionModeAtLeast;
    case SectionMode::About: return texts::kSectionModeAbout;
    case SectionMode::Range: return texts::kSectionModeRange;
    case SectionMode::None: break;
  }
  return u"";
}

std::u16string_view SectionVerdictName(SectionVerdict verdict) {
  switch (verdict) {
    case SectionVerdict::Over: return texts::kVerdictOver;
    case SectionVerdict::Enough: return texts::kVerdictEnough;
    case SectionVerdict::SlightlyShort: return texts::kVerdictSlightlyShort;
    case SectionVerdict::Short: return texts::kVerdictShort;
    case SectionVerdict::Within: return texts::kVerdictWithin;
    case SectionVerdict::Many: return texts::kVerdictMany;
    case SectionVerdict::Few: return texts::kVerdictFew;
    case SectionVerdict::Reached: return texts::kVerdictReached;
    case SectionVerdict::None: break;
  }
  return u"";
}

std::u16string SectionLimitText(const SectionLimit& limit) {
  auto number = [](std::int64_t v) {
    const std::string digits = std::to_string(v);
    // The digits and sign are ASCII, so widening each char gives the right UTF-16 unit.
    return std::u16string(digits.begin(), digits.end());
  };
  // Each case reads only the optionals its mode fills, so a limit built by hand must fill them
  // too. A heading's 400字未満 was stored as a max of 399 and is shown with that number.
  switch (limit.mode) {
    case SectionMode::AtMost:
      return number(*limit.max) + texts::kSectionUnit + texts::kSectionModeAtMost;
    case SectionMode::AtLeast:
      return number(*limit.min) + texts::kSectionUnit + texts::kSectionModeAtLeast;
    case SectionMode::About:
      return number(*limit.max) + texts::kSectionUnit + texts::kSectionModeAbout;
    case SectionMode::Range:
      return number(*limit.min) + texts::kSectionRangeDash + number(*limit.max) + texts::kSectionUnit;
    case SectionMode::None:
      break;
  }
  return {};
}

}  // namespace core
