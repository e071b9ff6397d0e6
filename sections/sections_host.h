// sections/ owns the 設問 window: the answers of the text, each with its count against the
// limit its heading states. The splitting and judging are core/sections.*; the main window is
// seen only through SectionsHost and the notices below.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "core/sections.h"
#include "core/text_stats.h"

namespace sections {

// The counted text as a notice carries it; `text` is borrowed for the call only.
struct CountedText {
  std::u16string_view text;
  core::CountOptions options;
  std::size_t caret = 0;  // the caret's offset in the text area, in UTF-16 units
};

class SectionsHost {
 public:
  // The owner: the window stays above it and hands the keyboard back to it.
  [[nodiscard]] virtual HWND OwnerWindow() const = 0;
  // The last count's text, as a notice would carry it; valid until the next message is handled.
  [[nodiscard]] virtual CountedText CurrentText() = 0;
  // Selects units [offset, offset + units) in the text area, gives it the keyboard and
  // scrolls the selection into view.
  virtual void SelectInText(std::size_t offset, std::size_t units) = 0;

 protected:
  ~SectionsHost() = default;
};

}  // namespace sections
