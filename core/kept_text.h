// The kept-text file: the text area's text, kept between runs. UTF-16LE with a byte-order
// mark, then one header line of ASCII in fixed columns, then the text and nothing else:
//
//   Countora kept text v=1 length=0000000012 crc=1A2B3C4D anchor=0000000003 caret=0000000007 top=0000000000\r\n
//
// length is the text's length in UTF-16 units, crc the CRC-32 of its UTF-16LE bytes, anchor
// and caret the selection's two ends (the caret at the second), top the first visible line.
// A file that is not whole in every one of these respects is refused, never restored in part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::uint32_t kKeptTextVersion = 1;
// The longest text kept: as many bytes as the largest file that opens. A longer file is
// refused before its text is read, so a read is bounded whatever the file says.
inline constexpr std::uint32_t kMaxKeptUnits = std::uint32_t{128} << 20;

struct KeptPlace {
  std::uint32_t anchor = 0;            // where the selection started
  std::uint32_t caret = 0;             // the other end, where the caret is
  std::uint32_t firstVisibleLine = 0;  // the text area's scroll position
};

// The byte-order mark and the header line, in bytes.
[[nodiscard]] std::size_t KeptHeaderBytes();

// The mark and the header for `text` (its CRC computed here). The text's bytes follow it.
[[nodiscard]] std::string KeptFileHeader(std::u16string_view text, const KeptPlace& place);
// The whole file: the header, then the text as UTF-16LE.
[[nodiscard]] std::string KeptFileBytes(std::u16string_view text, const KeptPlace& place);

enum class KeptVerdict {
  Whole,             // the text, with its place (clamped to the text)
  Empty,             // a file of no bytes
  NotKeptText,       // no mark or no header of ours: another program's file
  OtherVersion,      // our header with a version this program does not read
  Truncated,         // ends inside the header, or before the length the header states
  LongerThanStated,  // bytes after the text the header states
  TooLong,           // states a text over kMaxKeptUnits
  CrcMismatch,       // the text is not the one the header was written for
  ReadFailed,        // the reader could not deliver bytes the file's size promised
};
[[nodiscard]] const char* KeptVerdictName(KeptVerdict verdict);

struct KeptFile {
  KeptVerdict verdict = KeptVerdict::NotKeptText;
  std::u16string text;  // empty unless Whole
  KeptPlace place;
};

// Reads a kept-text file of `fileBytes` bytes through `read`, which fills exactly `byteCount`
// bytes from where the last read ended or returns false. Reads at most the header, then, only
// when the header and the file's size agree, the text in pieces of `pieceBytes`: never more
// than KeptHeaderBytes() + 2 * kMaxKeptUnits bytes, and nothing after a verdict is known.
using ReadBytes = std::function<bool(char* into, std::size_t byteCount)>;
[[nodiscard]] KeptFile ReadKeptFile(std::uint64_t fileBytes, const ReadBytes& read,
                                    std::size_t pieceBytes = std::size_t{1} << 20);
// The same for a file held in memory.
[[nodiscard]] KeptFile ParseKeptFile(std::string_view bytes);

}  // namespace core
