// The count the ruby rules take out of a text that arrives in pieces of any size (a file read a
// block at a time), in a few bytes of state whatever the lines' lengths: what RubyRemoved gives
// for the whole text.
//
// The walk (core/ruby_walker.h) reads ahead from a mark to the end of its rule, at worst to the
// line's end. Here each unit is seen once, and a mark whose fate is not known yet is carried as
// a state and the tally it would cut. Two rules need more than that:
//   - a reading that fails (a << or the line's end before >>) leaves its units to be walked as
//     text; they hold no << or >>, so only their bars matter, and the walk they would have had
//     is kept beside the reading (`shadow`, and the last bar);
//   - an emphasis <<<< waits for the first >>>> of its line, and its X may hold any marks. Until
//     the >>>> comes, the walk the line would have without it goes on beside, in a world of its
//     own (`inner_`); in that world no emphasis can close, as none will on this line.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/text_stats.h"

namespace core {

class RubyStream {
 public:
  // The next units of the text.
  void Add(std::u16string_view piece);
  // What the rules took out of all the units given: RubyRemoved of their text. The marks still
  // open at the end stand, as they do at a text's end.
  [[nodiscard]] TextStats Removed() const;

  // Where one walk stands; a type of its own so both worlds share the steps.
  enum class State : unsigned char { Idle, Bar, Base, BaseOpen, Open, Reading, Emphasis };
  struct World {
    State state = State::Idle;
    State shadow = State::Idle;   // in Reading: Idle, Bar or Base, the walk of the reading as text
    char16_t shadowBar = 0;       // the last bar of the reading, when shadow is Bar or Base
    bool openAfterKanji = false;  // in Open: the << follows a kanji
    TextStats pending{0, 0, 0, 0, 0, 0};  // what the mark in hand cuts if its rule holds
    TextStats removed{0, 0, 0, 0, 0, 0};
  };

 private:
  void Unit(char16_t u);

  World main_;
  World inner_;  // while main_ is in Emphasis: the line walked as if it did not close
  bool lastClose_ = false;       // in Emphasis: the unit before was >>
  std::size_t emphasisUnits_ = 0;  // in Emphasis: X's units so far, the >> at its end counted
  char16_t prev_ = 0;
  bool prevKanji_ = false;  // the character that ends at prev_ is a ruby kanji
};

}  // namespace core
