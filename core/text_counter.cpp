// Merging the counts of consecutive pieces of one text.
#include "core/text_counter.h"

namespace core {

void TextCounter::Add(std::u16string_view piece) {
  if (piece.empty()) return;
  const TextStats part = CountText(piece);
  total_.characters += part.characters;
  total_.bytes += part.bytes;
  total_.lines += part.lines - 1;
  total_.halfWidthSpaces += part.halfWidthSpaces;
  total_.fullWidthSpaces += part.fullWidthSpaces;
  total_.tabs += part.tabs;
  if (endsInCr_ && piece.front() == u'\n') {
    // Each piece counted its half of the pair as a character; the pair is one, and one break.
    total_.characters -= 1;
    total_.lines += 1;
  }
  endsInCr_ = piece.back() == u'\r';
}

}  // namespace core
