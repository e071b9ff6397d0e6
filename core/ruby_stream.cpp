// The ruby walk's rules (core/ruby_walker.h) as steps a unit at a time.
#include "core/ruby_stream.h"

#include "core/ruby_notation.h"
#include "core/ruby_walker.h"
#include "core/utf16.h"

namespace core {

namespace {

using State = RubyStream::State;
using World = RubyStream::World;
using detail::IsRubyBar;
using detail::kRubyClose;
using detail::kRubyOpen;

constexpr TextStats kNone{0, 0, 0, 0, 0, 0};

bool IsBreak(char16_t u) { return u == u'\r' || u == u'\n'; }

// As RubyTally counts a unit cut.
void Tally(TextStats& t, char16_t u) {
  t.characters += 1;
  t.bytes += (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
  t.halfWidthSpaces += u == u' ';
  t.fullWidthSpaces += u == 0x3000;
  t.tabs += u == u'\t';
}

TextStats TallyOf(char16_t u) {
  TextStats t = kNone;
  Tally(t, u);
  return t;
}

void AddTo(TextStats& to, const TextStats& from) {
  to.characters += from.characters;
  to.bytes += from.bytes;
  to.halfWidthSpaces += from.halfWidthSpaces;
  to.fullWidthSpaces += from.fullWidthSpaces;
  to.tabs += from.tabs;
}

// One unit of a walk. `kanjiBefore`: the character before u is a ruby kanji. With
// `canEmphasize` false (the inner world) a <<<< never closes. Answers whether u began an
// emphasis, which the caller then follows.
bool Step(World& w, char16_t u, bool kanjiBefore, bool canEmphasize) {
  switch (w.state) {
    case State::Idle:
      if (IsRubyBar(u)) {
        w.state = State::Bar;
        w.pending = TallyOf(u);
      } else if (u == kRubyOpen) {
        w.state = State::Open;
        w.openAfterKanji = kanjiBefore;
        w.pending = TallyOf(u);
      }
      return false;
    case State::Bar:  // a bar and nothing yet
      if (u == kRubyOpen) {  // 2: the bar goes, the << is text
        AddTo(w.removed, w.pending);
        w.state = State::Idle;
      } else if (IsBreak(u)) {
        w.state = State::Idle;
      } else if (IsRubyBar(u)) {  // an empty base: this bar starts afresh
        w.pending = TallyOf(u);
      } else {
        w.state = State::Base;
      }
      return false;
    case State::Base:  // a bar and a base
      if (IsRubyBar(u)) {
        w.state = State::Bar;
        w.pending = TallyOf(u);
      } else if (IsBreak(u)) {
        w.state = State::Idle;
      } else if (u == kRubyOpen) {
        w.state = State::BaseOpen;
        Tally(w.pending, u);
      }
      return false;
    case State::BaseOpen:  // a bar, a base and <<
    case State::Open: {    // a << on its own
      if (u == kRubyOpen) {  // 1: <<<<, whatever came before
        if (canEmphasize) {
          w.state = State::Emphasis;
          return true;
        }
        // It does not close: the first << stands, and the second is walked after it.
        w.state = State::Open;
        w.openAfterKanji = false;
        w.pending = TallyOf(u);
        return false;
      }
      const bool reading = w.state == State::BaseOpen || w.openAfterKanji;
      if (!reading) {  // 5: the << stands, and u is walked as it comes
        w.state = State::Idle;
        return Step(w, u, kanjiBefore, canEmphasize);
      }
      if (IsBreak(u) || u == kRubyClose) {  // an empty reading: nothing goes, and >> is no mark
        w.state = State::Idle;
        return false;
      }
      w.state = State::Reading;
      w.shadow = IsRubyBar(u) ? State::Bar : State::Idle;
      w.shadowBar = u;
      Tally(w.pending, u);
      return false;
    }
    case State::Reading:
      if (u == kRubyClose) {  // 3 or 4
        Tally(w.pending, u);
        AddTo(w.removed, w.pending);
        w.state = State::Idle;
        return false;
      }
      if (u == kRubyOpen || IsBreak(u)) {  // it fails: the reading was text, and u comes after it
        w.state = w.shadow;
        if (w.shadow != State::Idle) w.pending = TallyOf(w.shadowBar);
        return Step(w, u, kanjiBefore, canEmphasize);
      }
      Tally(w.pending, u);
      if (IsRubyBar(u)) {
        w.shadow = State::Bar;
        w.shadowBar = u;
      } else if (w.shadow == State::Bar) {
        w.shadow = State::Base;
      }
      return false;
    case State::Emphasis:
      break;  // the caller's
  }
  return false;
}

}  // namespace

void RubyStream::Unit(char16_t u) {
  if (main_.state == State::Emphasis) {
    if (IsBreak(u)) {  // it never closed: the line is as the inner world walked it
      AddTo(main_.removed, inner_.removed);
      main_.state = State::Idle;
    } else if (u == kRubyClose && lastClose_) {
      // The first >>>>: with X not empty the four marks go; either way what follows is plain.
      if (emphasisUnits_ >= 2) {
        for (int k = 0; k < 2; ++k) Tally(main_.removed, kRubyOpen);
        for (int k = 0; k < 2; ++k) Tally(main_.removed, kRubyClose);
      }
      main_.state = State::Idle;
    } else {
      Step(inner_, u, prevKanji_, false);
      lastClose_ = u == kRubyClose;
      ++emphasisUnits_;
    }
  } else if (Step(main_, u, prevKanji_, true)) {
    // The walk without it goes on from the second <<, which follows no kanji.
    inner_ = World{};
    inner_.state = State::Open;
    inner_.pending = TallyOf(u);
    lastClose_ = false;
    emphasisUnits_ = 0;
  }
  prevKanji_ = IsLowSurrogate(u) && IsHighSurrogate(prev_) ? IsRubyKanji(PairCodePoint(prev_, u)) : IsRubyKanji(u);
  prev_ = u;
}

void RubyStream::Add(std::u16string_view piece) {
  const char16_t* p = piece.data();
  const std::size_t n = piece.size();
  std::size_t k = 0;
  while (k < n) {
    if (main_.state == State::Idle) {
      // Units that are no marks leave the walk as it is: only the last character matters.
      const std::size_t from = k;
      while (k < n && !detail::IsRubyMark(p[k])) ++k;
      if (k > from) {
        const char16_t before = k - from >= 2 ? p[k - 2] : prev_;
        const char16_t last = p[k - 1];
        prevKanji_ = IsLowSurrogate(last) && IsHighSurrogate(before) ? IsRubyKanji(PairCodePoint(before, last))
                                                                     : IsRubyKanji(last);
        prev_ = last;
        continue;
      }
    }
    Unit(p[k]);
    ++k;
  }
}

TextStats RubyStream::Removed() const {
  TextStats removed = main_.removed;
  if (main_.state == State::Emphasis) AddTo(removed, inner_.removed);  // the text ended first
  return removed;
}

}  // namespace core
