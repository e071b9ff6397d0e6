// The grapheme rules as a walk, one code point at a time, and the tally a scan drives: it is
// handed the units a fast test could not pass over, and walks the rules only from there until
// they stand on a plain unit again. The count is kept as what differs from the recount: the
// units that do not start a cluster, and the spaces that share theirs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/grapheme_break.h"
#include "core/grapheme_count.h"
#include "core/text_stats.h"
#include "core/utf16.h"
#include "core/width.h"

namespace core::detail {

constexpr int kClasses = static_cast<int>(GraphemeBreak::ExtendedPictographic) + 1;

constexpr bool IsControlLike(GraphemeBreak b) {
  return b == GraphemeBreak::CR || b == GraphemeBreak::LF || b == GraphemeBreak::Control;
}

// What the rules say of two neighbouring code points by their classes alone; GB11 and GB12/13
// also need what came before them.
enum class PairRule : std::uint8_t {
  Joins,
  Breaks,
  JoinsAfterPictographicZwj,  // if Extended_Pictographic Extend* came before the ZWJ
  JoinsOddIndicator,          // if an odd run of regional indicators ends at prev
  CrLf,
};

constexpr PairRule RuleOf(GraphemeBreak prev, GraphemeBreak cur) {
  using B = GraphemeBreak;
  // GB3, then GB4 and GB5.
  if (prev == B::CR && cur == B::LF) return PairRule::CrLf;
  if (IsControlLike(prev) || IsControlLike(cur)) return PairRule::Breaks;
  // GB6-GB8: Hangul syllables.
  if (prev == B::L && (cur == B::L || cur == B::V || cur == B::Lv || cur == B::Lvt)) {
    return PairRule::Joins;
  }
  if ((prev == B::Lv || prev == B::V) && (cur == B::V || cur == B::T)) return PairRule::Joins;
  if ((prev == B::Lvt || prev == B::T) && cur == B::T) return PairRule::Joins;
  // GB9, GB9a, GB9b.
  if (cur == B::Extend || cur == B::Zwj || cur == B::SpacingMark) return PairRule::Joins;
  if (prev == B::Prepend) return PairRule::Joins;
  // GB11, then GB12 and GB13.
  if (prev == B::Zwj && cur == B::ExtendedPictographic) return PairRule::JoinsAfterPictographicZwj;
  if (prev == B::RegionalIndicator && cur == B::RegionalIndicator) {
    return PairRule::JoinsOddIndicator;
  }
  return PairRule::Breaks;  // GB999
}

// The rules as a table, so the walk looks a pair up instead of asking each rule in turn.
struct PairRules {
  PairRule rule[kClasses][kClasses] = {};
  constexpr PairRules() {
    for (int p = 0; p < kClasses; ++p) {
      for (int c = 0; c < kClasses; ++c) {
        rule[p][c] = RuleOf(static_cast<GraphemeBreak>(p), static_cast<GraphemeBreak>(c));
      }
    }
  }
};
inline constexpr PairRules kPairRules;

// 1 for U+0020, 2 for U+3000, 0 for anything else.
inline int SpaceKind(char32_t cp) {
  return static_cast<int>(cp == 0x20) | (static_cast<int>(cp == 0x3000) << 1);
}

class GraphemeWalker {
 public:
  // Walks the code point at p[i] (a surrogate pair, or one unit: a lone surrogate is Other in
  // the data) and returns its length in units.
  std::size_t Step(const char16_t* p, std::size_t i, std::size_t size, bool& startsCluster) {
    char32_t cp = p[i];
    std::size_t units = 1;
    if (IsHighSurrogate(p[i]) && i + 1 < size && IsLowSurrogate(p[i + 1])) {
      cp = PairCodePoint(p[i], p[i + 1]);
      units = 2;
    }
    const GraphemeBreak cur = detail::GraphemeBreakOf(cp);
    const PairRule rule = kPairRules.rule[static_cast<int>(prev_)][static_cast<int>(cur)];
    const bool starts = (rule == PairRule::Breaks) |
                        ((rule == PairRule::JoinsAfterPictographicZwj) & !pictographicZwj_) |
                        ((rule == PairRule::JoinsOddIndicator) & !oddRegionalIndicators_);
    startsCluster = starts;
    // The LF of CR LF is left out here: the recount's CR LF pairs account for it.
    joinedUnits_ += static_cast<std::int64_t>(units) - (starts | (rule == PairRule::CrLf));
    StepWidth(cp, units, starts, rule);
    // A space shares its cluster when the code point after it joins it, or when it joins the
    // one before (after a Prepend).
    const int kind = SpaceKind(cp);
    if ((spaceStart_ | kind) != 0) {
      if (!starts) {
        attachedHalfWidth_ += static_cast<int>(spaceStart_ == 1) + static_cast<int>(kind == 1);
        attachedFullWidth_ += static_cast<int>(spaceStart_ == 2) + static_cast<int>(kind == 2);
      }
      spaceStart_ = starts ? kind : 0;
    }
    // GB11: Extended_Pictographic Extend* ZWJ, then an Extended_Pictographic joins.
    const bool pictographic = cur == GraphemeBreak::ExtendedPictographic ||
                              (cur == GraphemeBreak::Extend && pictographic_);
    pictographicZwj_ = cur == GraphemeBreak::Zwj && pictographic_;
    pictographic_ = pictographic;
    oddRegionalIndicators_ = cur == GraphemeBreak::RegionalIndicator && !oddRegionalIndicators_;
    prev_ = cur;
    return units;
  }

  // After a plain unit nothing earlier matters: the vector scan may take over. The start of
  // the text counts as after a Control: GB4 breaks there as GB1 does.
  [[nodiscard]] bool IsPlain() const { return prev_ <= GraphemeBreak::Control; }

  // The vector scan passed over plain units, in plain state, ending with `last`: each of them
  // started a cluster (but the LF of CR LF), so a space before them stood alone.
  void AfterPlainRun(char16_t last) {
    prev_ = detail::GraphemeBreakOf(last);
    pictographic_ = false;
    pictographicZwj_ = false;
    oddRegionalIndicators_ = false;
    spaceStart_ = SpaceKind(last);
    clusterFirst_ = last;
    widened_ = false;
  }

  [[nodiscard]] std::int64_t JoinedUnits() const { return joinedUnits_; }
  [[nodiscard]] std::int64_t AttachedHalfWidthSpaces() const { return attachedHalfWidth_; }
  [[nodiscard]] std::int64_t AttachedFullWidthSpaces() const { return attachedFullWidth_; }
  // What the clusters' widths differ from the sum of their units' own (WidthHalvesOf each unit,
  // a surrogate 1), over the code points walked.
  [[nodiscard]] std::int64_t WidthCorrection() const { return widthCorrection_; }

 private:
  // A cluster is as wide as its first code point, but one with VS16 or a flag is 2; the units
  // that join one add nothing, but the half-width voiced marks U+FF9E and U+FF9F: spacing
  // letters that a font draws in a half cell of their own. The LF of CR LF keeps its unit's 1,
  // as the recount's pairs account for it.
  void StepWidth(char32_t cp, std::size_t units, bool starts, PairRule rule) {
    if (starts) {
      clusterFirst_ = cp;
      widened_ = false;
      if (units == 2) widthCorrection_ += WidthHalvesOf(cp) - 2;
      return;
    }
    if (rule == PairRule::CrLf || cp == 0xFF9E || cp == 0xFF9F) return;
    widthCorrection_ -= units == 2 ? 2 : WidthHalvesOf(cp);
    if ((cp == 0xFE0F || rule == PairRule::JoinsOddIndicator) && !widened_) {
      widened_ = true;
      if (WidthHalvesOf(clusterFirst_) == 1) ++widthCorrection_;
    }
  }

  GraphemeBreak prev_ = GraphemeBreak::Control;
  bool pictographic_ = false;           // Extended_Pictographic Extend* ends just before
  bool pictographicZwj_ = false;        // ... and then a ZWJ
  bool oddRegionalIndicators_ = false;  // an odd run of them ends just before
  int spaceStart_ = 0;                  // SpaceKind of the code point before, if it began a cluster
  std::int64_t joinedUnits_ = 0;        // units that start no cluster, but the LF of CR LF
  // Spaces that share their cluster.
  std::int64_t attachedHalfWidth_ = 0;
  std::int64_t attachedFullWidth_ = 0;
  char32_t clusterFirst_ = 0;  // the first code point of the cluster the last one is in
  bool widened_ = false;       // that cluster has been made 2 wide
  std::int64_t widthCorrection_ = 0;
};

// A unit after which, and before which, the rules break whatever stands around it (but CR LF):
// Other, CR, LF or Control, never a surrogate.
inline bool IsPlainUnit(char16_t u) {
  return !IsSurrogate(u) && GraphemeBreakOf(u) <= GraphemeBreak::Control;
}

// The grapheme count of p[0, size) from the units a scan hands to At: every unit that is not
// plain (others may come too, and are passed over), in increasing order.
class GraphemeTally {
 public:
  GraphemeTally(const char16_t* p, std::size_t size) : p_(p), size_(size), ahead_(size) {}
  // One piece of a longer text, p[0, size), with `ahead` >= size units readable for the look
  // ahead, going on from where `walker` left the piece before. `walking`: that piece's walk
  // ran to its end (Walking()), so this one goes on with it as the whole text's would.
  GraphemeTally(const char16_t* p, std::size_t size, std::size_t ahead, const GraphemeWalker& walker, bool walking)
      : p_(p), size_(size), ahead_(ahead), walker_(walker) {
    if (!walking) return;
    std::size_t i = 0;
    bool startsCluster = false;
    while (i < size_ && !(walker_.IsPlain() && PlainAhead(i))) i += walker_.Step(p_, i, size_, startsCluster);
    walked_ = i;
  }

  void At(std::size_t k) {
    if (k < walked_ || IsPlainUnit(p_[k])) return;
    // Everything between the last walk and k was plain: each unit began a cluster of its own.
    if (k > walked_) walker_.AfterPlainRun(p_[k - 1]);
    bool startsCluster = false;
    std::size_t i = k;
    do {
      i += walker_.Step(p_, i, size_, startsCluster);
    } while (i < size_ && !(walker_.IsPlain() && PlainAhead(i)));
    walked_ = i;
  }
  // The walk stops before a plain unit, but not in the middle of a dense stretch of marks and
  // sequences (emoji text), where the scan would stop again a unit or two later.
  [[nodiscard]] bool PlainAhead(std::size_t i) const {
    constexpr std::size_t kAhead = 3;
    const std::size_t end = i + kAhead < ahead_ ? i + kAhead : ahead_;
    for (; i < end; ++i) {
      if (!IsPlainUnit(p_[i])) return false;
    }
    return true;
  }
  // Units before this one have been walked or passed over.
  [[nodiscard]] std::size_t Walked() const { return walked_; }

  // At the piece's end: the walker as the next piece goes on from it.
  [[nodiscard]] GraphemeWalker EndPiece() const {
    GraphemeWalker after = walker_;
    if (walked_ < size_) after.AfterPlainRun(p_[size_ - 1]);
    return after;
  }
  [[nodiscard]] bool Walking() const { return size_ > 0 && walked_ == size_; }
  // `counted` is CountText of the same text, `unitHalves` the sum of WidthHalvesOf over its units.
  [[nodiscard]] GraphemeCounts Counts(const TextStats& counted, std::int64_t unitHalves) const {
    return CountsOf(walker_, static_cast<std::int64_t>(size_), counted, unitHalves);
  }
  // The same for a text of `units` walked by `walker`.
  [[nodiscard]] static GraphemeCounts CountsOf(const GraphemeWalker& walker, std::int64_t units,
                                              const TextStats& counted, std::int64_t unitHalves) {
    GraphemeCounts g;
    g.lineBreaks = counted.lines - 1;
    g.clusters = units - walker.JoinedUnits() - g.lineBreaks;
    g.halfWidthSpaces = counted.halfWidthSpaces - walker.AttachedHalfWidthSpaces();
    g.fullWidthSpaces = counted.fullWidthSpaces - walker.AttachedFullWidthSpaces();
    g.tabs = counted.tabs;
    g.halves = unitHalves - g.lineBreaks + walker.WidthCorrection();
    return g;
  }

 private:
  const char16_t* p_;
  std::size_t size_;
  std::size_t ahead_;  // units readable from p_
  std::size_t walked_ = 0;
  GraphemeWalker walker_;
};

}  // namespace core::detail
