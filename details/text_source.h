// Where the text in the text area came from, for the details window's file line.
#pragma once

#include <string>

#include "core/encoding.h"
#include "core/line_breaks.h"

namespace details {

enum class TextOrigin { None, File, Clipboard };

struct TextSource {
  TextOrigin origin = TextOrigin::None;
  std::wstring path;         // the file as it was opened
  std::string detected;      // what detection answered ("" for an empty file)
  core::Encoding used = core::Encoding::None;  // what the bytes were decoded with
  core::LineBreakKind lineBreaks = core::LineBreakKind::None;  // before they became CR LF
};

}  // namespace details
