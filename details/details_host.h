// What the details window sees of the window that owns it, and what its notices carry. The
// notices hold everything the figures are made from (the text, its count, the check boxes, the
// selection); the host answers for the moments no notice covers (opening, the Next button)
// and does what the window asks of the text area: select in it and read the file again.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/encoding.h"
#include "core/text_stats.h"
#include "details/text_source.h"

namespace details {

// The text area's selection in UTF-16 units, start <= end. `caret` is the end the caret
// stands at (start or end): a selection made leftwards has it at the start.
struct Selection {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t caret = 0;
  friend bool operator==(const Selection& a, const Selection& b) {
    return a.start == b.start && a.end == b.end && a.caret == b.caret;
  }
  friend bool operator!=(const Selection& a, const Selection& b) { return !(a == b); }
};

// The text area as a notice describes it. `text` is borrowed for the call only.
struct TextState {
  std::u16string_view text;
  // CountText(text), the recount's, every kind counted; null before the first count and after
  // Clear, when every figure is blank.
  const core::TextStats* counted = nullptr;
  core::CountOptions options;
  Selection selection;
  // Names the text the recount counted: a notice with the same revision carries that very text,
  // whatever its length. 0 for a text no later notice names (one read ahead of its count, one
  // not yet in the text area), which is never taken for another.
  std::uint64_t revision = 0;
};

class DetailsHost {
 public:
  // The owner: the details window stays above it and hands the keyboard back to it.
  [[nodiscard]] virtual HWND OwnerWindow() const = 0;
  // The text area now, as a notice would carry it; the text stays valid until the next
  // message is handled.
  [[nodiscard]] virtual TextState CurrentState() = 0;
  [[nodiscard]] virtual const TextSource& CurrentSource() const = 0;
  // Selects units [offset, offset + units) in the text area, gives it the keyboard and
  // scrolls the selection into view.
  virtual void SelectInText(std::size_t offset, std::size_t units) = 0;
  // Reads the opened file again with the encoding given, as every open does.
  virtual void ReopenAs(core::Encoding encoding) = 0;

 protected:
  ~DetailsHost() = default;
};

}  // namespace details
