// The count of a text that arrives in pieces, as countora-cli reads a file a block at a time.
#pragma once

#include <string_view>

#include "core/text_stats.h"

namespace core {

// Adds up the counts of the pieces so that the total equals CountText of the whole text: a CR
// that ends one piece and an LF that starts the next are one CR LF pair. The totals are 64-bit
// and never narrowed, so an endless input counts on for centuries before one could wrap.
class TextCounter {
 public:
  void Add(std::u16string_view piece);
  [[nodiscard]] TextStats Total() const { return total_; }

 private:
  TextStats total_;
  bool endsInCr_ = false;
};

}  // namespace core
