// core/ holds everything that needs no window: counting, encodings, the report, the
// command-line split and the settings format. It includes only the standard library; the
// Win32 folders call it and show its results.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/simd.h"

namespace core {

// The six figures of one text, with every kind of character counted. 64-bit, so that a text
// of more than 2^31 units (a file counted by countora-cli) cannot wrap.
struct TextStats {
  std::int64_t characters = 0;       // UTF-16 units, each CR LF pair counted once
  std::int64_t bytes = 0;            // length in code page 932, unmapped units counted 2
  std::int64_t lines = 1;            // CR LF pairs + 1
  std::int64_t halfWidthSpaces = 0;  // U+0020
  std::int64_t fullWidthSpaces = 0;  // U+3000
  std::int64_t tabs = 0;             // U+0009

  friend bool operator==(const TextStats& a, const TextStats& b) {
    return a.characters == b.characters && a.bytes == b.bytes && a.lines == b.lines &&
           a.halfWidthSpaces == b.halfWidthSpaces && a.fullWidthSpaces == b.fullWidthSpaces &&
           a.tabs == b.tabs;
  }
};

// What counts as a character (and as bytes); the four counting-option check boxes.
struct CountOptions {
  bool lineBreaks = false;
  bool halfWidthSpaces = true;
  bool fullWidthSpaces = true;
  bool tabs = true;
};

// The option of check box `box` in the boxes' order (line breaks, half-width spaces,
// full-width spaces, tabs); false for any other number. CountOptions{} says how they start.
[[nodiscard]] constexpr bool CountOptionOf(const CountOptions& options, int box) {
  switch (box) {
    case 0:
      return options.lineBreaks;
    case 1:
      return options.halfWidthSpaces;
    case 2:
      return options.fullWidthSpaces;
    case 3:
      return options.tabs;
    default:
      return false;
  }
}

// One pass over the whole text. Bytes are 1 for U+0000..U+007F and U+FF61..U+FF9F and 2 for
// every other unit: code page 932 without best-fit, so a genuine "?" is 1 byte, a unit with no
// code page 932 form 2 and a surrogate pair 4.
[[nodiscard]] TextStats CountText(std::u16string_view text);

// Removes the kinds whose option is off from the character and byte counts; the lines and the
// three space and tab counts stay whole.
[[nodiscard]] TextStats ApplyCountOptions(TextStats stats, const CountOptions& options);

// Non-overlapping occurrences of `org` in `s`, left to right, exact comparison. An empty `org`
// has no occurrences.
[[nodiscard]] std::int32_t fCountStr(std::u16string_view s, std::u16string_view org);

// The scalar one-unit-at-a-time count; the reference the vector paths are tested against.
[[nodiscard]] TextStats CountTextScalar(std::u16string_view text);

// What the opener needs of a decoded text in one pass: the figures the text will have once each
// NUL is U+FFFD and each lone CR or LF is CR LF, and its breaks as they were.
struct OpenedScan {
  TextStats stats;               // of the opened text
  std::int64_t nuls = 0;
  std::int64_t crLf = 0;         // CR LF pairs
  std::int64_t loneCrs = 0;
  std::int64_t loneLfs = 0;
};
[[nodiscard]] OpenedScan ScanOpenedText(std::u16string_view text, Kernel kernel = BestKernel());

// CountText with the widest of its loops (scalar, SSE2, AVX2) at or below `kernel`, which must
// be one of RunnableKernels(); tests reach every loop through it.
[[nodiscard]] TextStats CountTextWith(std::u16string_view text, Kernel kernel);

}  // namespace core
