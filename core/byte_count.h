// Counting Shift_JIS, EUC-JP, UTF-8 and UTF-16LE straight from their bytes: the six figures of
// the text that opening the bytes would give (decoded, each NUL made U+FFFD, each lone CR or
// LF made CR LF), without making the text. Each malformed sequence counts as the U+FFFD its
// decoder writes for it, and the bytes are read in the pieces the decoder would settle them in.
//
// In the first three a byte below 0x80 other than a Shift_JIS trail byte is always its own
// character, and no trail byte is a space, tab, NUL, CR or LF; so those five are counted as
// bytes, and only the units, the one-byte units and the full-width spaces need the decoder's
// walk. UTF-16LE is counted a unit at a time: its decoder changes nothing that the figures
// see (a lone surrogate's U+FFFD is a unit of two bytes, as the surrogate was).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/encoding.h"
#include "core/simd.h"
#include "core/text_stats.h"

namespace core {

// Shift_JIS (and None, which decodes as Shift_JIS), EUC-JP, UTF-8 and UTF-16LE.
[[nodiscard]] constexpr bool CountsFromBytes(Encoding encoding) {
  return encoding == Encoding::None || encoding == Encoding::ShiftJis ||
         encoding == Encoding::EucJp || encoding == Encoding::Utf8 || encoding == Encoding::Utf16Le;
}

// Those of them where every decoder starts afresh after an LF byte, so that a file can be
// counted in ranges that begin there: not UTF-16LE, whose 0x0A byte may be half of any unit.
[[nodiscard]] constexpr bool CountsInRanges(Encoding encoding) {
  return CountsFromBytes(encoding) && encoding != Encoding::Utf16Le;
}

namespace detail {

// What the walk adds up; TextStats follow from it (ByteCounter::Total).
struct ByteTally {
  std::uint64_t units = 0;       // UTF-16 units of the decoded text, NULs and lone breaks as bytes
  std::uint64_t singleByte = 0;  // units of one byte in code page 932, the NULs among them
  std::uint64_t fullSpaces = 0;
  std::uint64_t spaces = 0;
  std::uint64_t tabs = 0;
  std::uint64_t nuls = 0;
  std::uint64_t breaks = 0;  // CR and LF bytes
  std::uint64_t crlf = 0;  // LF bytes just after a CR byte
};

}  // namespace detail

class ByteCounter {
 public:
  // `kernel` must be one of RunnableKernels(). With stopAtError (UTF-8 only: the check beside
  // a Shift_JIS or EUC-JP file) the walk ends at the first malformed sequence.
  // `atStreamStart` false counts a range of a stream that begins just after an LF byte (where
  // every decoder of CountsInRanges starts afresh), for a file counted in ranges on several
  // threads.
  explicit ByteCounter(Encoding encoding, Kernel kernel = BestKernel(), bool stopAtError = false,
                       bool atStreamStart = true);

  // Adds the count of the range that followed this one; its first byte came just after an LF.
  void Join(const ByteCounter& next);

  // The next piece of the stream, any size; `last` ends it. A sequence the piece cuts (at most
  // three bytes) is kept for the next piece.
  void Add(std::string_view piece, bool last);

  // The figures of the text, no options applied; valid once the last piece is in.
  [[nodiscard]] TextStats Total() const;
  // UTF-8 only: a malformed sequence was met (with stopAtError the count stopped there).
  [[nodiscard]] bool malformed() const { return malformed_; }
  // Shift_JIS, EUC-JP and UTF-8: a byte of 0x80 or above was settled (for valid UTF-8, a
  // multi-byte sequence or a BOM).
  [[nodiscard]] bool nonAscii() const { return nonAscii_; }

 private:
  // Each takes the sequences that start before stop, reading up to end, and returns where it
  // stopped: at or past stop, or at a sequence that the piece's end cuts.
  const unsigned char* Walk(const unsigned char* in, const unsigned char* stop,
                            const unsigned char* end, bool last);
  const unsigned char* WalkSequences(const unsigned char* in, const unsigned char* stop,
                                     const unsigned char* end, bool last);
  // The vector loop of Shift_JIS and EUC-JP; returns in when it took nothing.
  const unsigned char* CountBlocks(const unsigned char* in, const unsigned char* end);
  // UTF-16LE: the whole of Add, and one unit of it.
  void AddUtf16(const unsigned char* in, std::size_t size, bool last);
  void Utf16Unit(unsigned unit);

  Encoding encoding_;
  Kernel kernel_;
  bool stopAtError_;
  detail::ByteTally tally_;
  bool afterCr_ = false;  // the last byte settled was a CR
  bool atStart_ = true;   // nothing settled yet: a UTF-8 byte-order mark here is dropped
  bool malformed_ = false;
  bool nonAscii_ = false;
  unsigned char kept_[4] = {};  // UTF-16LE keeps at most the first byte of a unit
  std::size_t keptSize_ = 0;
};

// The whole bytes at once, as one last piece.
[[nodiscard]] TextStats CountBytes(Encoding encoding, std::string_view bytes,
                                   Kernel kernel = BestKernel());

}  // namespace core
