// The characters of a text that code page 932 cannot hold, each with how often it occurs and
// where it first does: what a Shift_JIS save would turn into "?".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr std::size_t kMaxListedMissingChars = 10000;

struct MissingChar {
  char32_t codePoint = 0;     // a lone surrogate is its own unit
  std::size_t firstOffset = 0;  // UTF-16 units before the first occurrence
  std::size_t units = 1;        // 2 for a surrogate pair
  std::int64_t count = 0;
  std::int64_t line = 0;    // from 1, lines ended by CR LF
  std::int64_t column = 0;  // from 1, in characters, a surrogate pair counted once
};

struct MissingChars {
  std::vector<MissingChar> listed;  // in order of first occurrence, at most the limit asked
  std::int64_t distinct = 0;        // listed or not
  std::int64_t occurrences = 0;     // of all of them, listed or not
  [[nodiscard]] std::int64_t Unlisted() const {
    return distinct - static_cast<std::int64_t>(listed.size());
  }
};

// A surrogate pair is one character; a lone surrogate is listed as itself.
[[nodiscard]] MissingChars FindMissingChars(std::u16string_view text,
                                            std::size_t maxListed = kMaxListedMissingChars);

// The same for a text that arrives in pieces of any size (a file decoded a block at a time),
// in memory of the list and a unit or two: a CR or a high surrogate at a piece's end waits
// for the next.
class MissingCharsStream {
 public:
  explicit MissingCharsStream(std::size_t maxListed = kMaxListedMissingChars);
  ~MissingCharsStream();
  MissingCharsStream(const MissingCharsStream&) = delete;
  MissingCharsStream& operator=(const MissingCharsStream&) = delete;

  void Add(std::u16string_view piece);
  // The list for all the text given.
  [[nodiscard]] MissingChars Finish();

  struct Walk;

 private:
  std::unique_ptr<Walk> walk_;
  std::u16string kept_;  // the unit that waits, if any
  std::size_t offset_ = 0;  // units scanned so far
};

// The offset of the first occurrence of the character at or after `from`, going round to the
// start of the text; npos when it does not occur. A lone surrogate matches only where it is
// lone, never half of a pair.
[[nodiscard]] std::size_t FindOccurrence(std::u16string_view text, char32_t codePoint,
                                         std::size_t from);

// "U+301C", "U+20BB7": upper-case hexadecimal, at least four digits.
[[nodiscard]] std::string FormatCodePoint(char32_t codePoint);

// The character as UTF-16 (a lone surrogate as that unit).
[[nodiscard]] std::u16string CodePointText(char32_t codePoint);

}  // namespace core
