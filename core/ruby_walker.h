// The ruby rules as a walk from one notation mark to the next (core/ruby_notation.h states the
// rules). Whoever finds the marks (a scan of its own, or the details pass's vector loop) hands
// each to AtMark in order; the walker reads on from there as far as the mark's rule needs.
// Every scan inside a mark stops at the first bar, << or line end that would end it, and the
// walk goes on from there; the one scan that reads past marks, for the >>>> that closes an
// emphasis, is remembered for the next <<<< before its end. So no unit is read more than four
// times: thousands of bars or a mark that never closes cost no more than plain text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ruby_notation.h"
#include "core/text_stats.h"
#include "core/utf16.h"

namespace core::detail {

inline constexpr char16_t kRubyOpen = 0x300A;   // <<
inline constexpr char16_t kRubyClose = 0x300B;  // >>

inline bool IsRubyBar(char16_t u) { return u == u'|' || u == 0xFF5C; }
inline bool IsRubyMark(char16_t u) { return u == kRubyOpen || IsRubyBar(u); }

// What the cuts take from the text's figures. Nothing cut is a line break: each unit cut is
// one character, and the lines stay.
struct RubyTally {
  TextStats removed{0, 0, 0, 0, 0, 0};
  void operator()(std::u16string_view text, std::size_t at, std::size_t units) {
    for (std::size_t k = at; k < at + units; ++k) {
      const char16_t u = text[k];
      removed.characters += 1;
      removed.bytes += (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
      removed.halfWidthSpaces += u == u' ';
      removed.fullWidthSpaces += u == 0x3000;
      removed.tabs += u == u'\t';
    }
  }
  [[nodiscard]] TextStats From(TextStats stats) const {
    stats.characters -= removed.characters;
    stats.bytes -= removed.bytes;
    stats.halfWidthSpaces -= removed.halfWidthSpaces;
    stats.fullWidthSpaces -= removed.fullWidthSpaces;
    stats.tabs -= removed.tabs;
    return stats;
  }
};

// What the rules take out of a text of whole lines (or of a text on its own): the units cut,
// counted as RubyTally counts them.
[[nodiscard]] TextStats RubyRemoved(std::u16string_view text);

// Cut is called as cut(text, offset, units) for each piece the rules take out, in order.
template <typename Cut>
class RubyWalker {
 public:
  RubyWalker(std::u16string_view text, Cut& cut) : t_(text), cut_(cut) {}

  // t_[i] is a bar or <<; marks come in increasing order, and those the walk has passed are
  // left alone.
  void AtMark(std::size_t i) {
    if (i < resume_) return;
    resume_ = Walk(i);
  }
  [[nodiscard]] const Cut& Tally() const { return cut_; }

 private:
  static bool IsBreak(char16_t u) { return u == u'\r' || u == u'\n'; }

  // The first unit at or after i that is << or >> or ends the line.
  std::size_t ReadingEnd(std::size_t i) const {
    while (i < t_.size() && t_[i] != kRubyOpen && t_[i] != kRubyClose && !IsBreak(t_[i])) ++i;
    return i;
  }

  // The first k at or after i where >>>> starts or the line ends. Marks come in order, so a
  // search that began at or before i and found k past i has found it for i too.
  std::size_t EmphasisEnd(std::size_t i) {
    if (i >= closeFrom_ && i <= closeAt_) return closeAt_;
    std::size_t k = i;
    while (k < t_.size() && !IsBreak(t_[k]) && !(t_[k] == kRubyClose && k + 1 < t_.size() && t_[k + 1] == kRubyClose)) {
      ++k;
    }
    closeFrom_ = i;
    closeAt_ = k;
    return k;
  }

  bool KanjiBefore(std::size_t i) const {
    if (i == 0) return false;
    const char16_t last = t_[i - 1];
    if (IsLowSurrogate(last) && i >= 2 && IsHighSurrogate(t_[i - 2])) {
      return IsRubyKanji(PairCodePoint(t_[i - 2], last));
    }
    return IsRubyKanji(last);
  }

  // Applies the rules at t_[i]; returns where the next mark may start.
  std::size_t Walk(std::size_t i) {
    const std::size_t n = t_.size();
    if (IsRubyBar(t_[i])) {
      if (i + 1 < n && t_[i + 1] == kRubyOpen) {  // 2: an escaped <<, which stays as text
        cut_(t_, i, 1);
        return i + 2;
      }
      std::size_t j = i + 1;  // the base
      while (j < n && !IsRubyMark(t_[j]) && !IsBreak(t_[j])) ++j;
      if (j > i + 1 && j < n && t_[j] == kRubyOpen) {
        const std::size_t k = ReadingEnd(j + 1);
        if (k > j + 1 && k < n && t_[k] == kRubyClose) {  // 3
          cut_(t_, i, 1);
          cut_(t_, j, k + 1 - j);
          return k + 1;
        }
      }
      return j;  // the bar stands; what ended the base may start a mark
    }
    if (i + 1 < n && t_[i + 1] == kRubyOpen) {  // 1: X runs to the first >>>> and may hold marks
      const std::size_t k = EmphasisEnd(i + 2);
      if (k > i + 2 && k < n && !IsBreak(t_[k])) {
        cut_(t_, i, 2);
        cut_(t_, k, 2);
        return k + 2;
      }
    }
    if (KanjiBefore(i)) {
      const std::size_t k = ReadingEnd(i + 1);
      if (k > i + 1 && k < n && t_[k] == kRubyClose) {  // 4
        cut_(t_, i, k + 1 - i);
        return k + 1;
      }
    }
    return i + 1;  // 5: it stands
  }

  std::u16string_view t_;
  Cut& cut_;
  std::size_t resume_ = 0;
  std::size_t closeFrom_ = 1;  // EmphasisEnd's last search: from, and what it found
  std::size_t closeAt_ = 0;
};

}  // namespace core::detail
