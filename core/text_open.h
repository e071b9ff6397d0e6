// The opener's portable half: a file's bytes to the text the text area shows, as both the
// window and countora-cli open files. Reading the file is left to the caller.
#pragma once

#include <string>
#include <string_view>

#include "core/encoding.h"
#include "core/line_breaks.h"
#include "core/text_stats.h"

namespace core {

struct OpenedText {
  std::string detected;           // what fDetectEncoding returned ("" for no bytes)
  Encoding used = Encoding::None;  // what the bytes were decoded with; None for no bytes
  std::u16string text;            // NUL-free, with CR LF line breaks only
  LineBreakKind lineBreaks = LineBreakKind::None;  // as the decoded text had them
  TextStats stats;  // CountText(text), from the same pass that finds the NULs and the breaks
};

// Detects, then decodes: a file detected as "SJIS" or "EUC" whose bytes are valid UTF-8 with a
// multi-byte sequence is decoded as UTF-8 (a UTF-8 file whose first 1000 bytes are ASCII would
// otherwise open as mojibake); every other code by EncodingFromCode. Then each NUL becomes
// U+FFFD, so the edit window cannot cut the text there, and lone CR and LF become CR LF.
[[nodiscard]] OpenedText DecodeOpenedFile(std::string_view bytes);

// The same, for a caller that hands its buffer over: the bytes are freed as soon as they are
// decoded, and where the text has no room to widen its breaks in place, Shift_JIS, EUC-JP and
// UTF-8 widen them in the bytes, so a large file needs no more than its bytes and its text.
[[nodiscard]] OpenedText DecodeOpenedBuffer(std::string bytes);

// DecodeOpenedBuffer with the decoder chosen by the caller, for a file that detection got
// wrong; `detected` still says what detection answered. An empty file decodes to None.
[[nodiscard]] OpenedText DecodeOpenedBufferAs(std::string bytes, Encoding encoding);

}  // namespace core
