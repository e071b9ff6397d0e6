// What the decoders share: the replacement character, the first-error note, and the ASCII
// fast paths that widen runs of ASCII bytes to UTF-16, 16 bytes at a time on the shared lane
// operations where SSE2 is there (always on x86-64, unless the build leaves vector code out)
// and 8 at a time through a 64-bit word elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "core/decode.h"
#include "core/simd.h"
#include "core/simd_ops.h"
#include "core/utf16.h"

#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace core {

// Every decoder writes at most one UTF-16 unit per input byte, and the fast paths below write
// up to 16 units past what they report, but never past the unit of the last byte they were
// allowed to read. So a buffer of one unit per input byte always suffices.

inline void NoteDecodeError(DecodeResult& result, std::size_t byteOffset) {
  if (result.firstErrorOffset == kNoDecodeError) result.firstErrorOffset = byteOffset;
}

// Index of the lowest set bit; bits must not be 0.
inline unsigned LowestSetBit(std::uint32_t bits) {
#if defined(_MSC_VER)
  unsigned long index = 0;
  _BitScanForward(&index, bits);
  return static_cast<unsigned>(index);
#elif defined(__GNUC__) || defined(__clang__)
  return static_cast<unsigned>(__builtin_ctz(bits));
#else
  unsigned index = 0;
  while ((bits & 1u) == 0) {
    bits >>= 1;
    ++index;
  }
  return index;
#endif
}

// The widening sits in an unnamed namespace, as the lane operations do (core/simd_ops.h): a
// source built for AVX2 includes this header too, and must not hand its copy to the others.
namespace {

// Widens the ASCII bytes at the start of [in, end) to out, stopping before the first byte that
// is 0x80 or above or equal to one of the three stop bytes (pass 0x80 for "none"), and
// returns how many bytes it took. May write up to 16 units past that count, within the rule
// above.
inline std::size_t WidenAsciiUntil(const unsigned char* in, const unsigned char* end, char16_t* out,
                                   unsigned char stop1, unsigned char stop2, unsigned char stop3) {
  const unsigned char* const start = in;
#if COUNTORA_SSE2
  using Ops = detail::Sse2Ops;
  const Ops::V s1 = Ops::Set1Bytes(static_cast<char>(stop1));
  const Ops::V s2 = Ops::Set1Bytes(static_cast<char>(stop2));
  const Ops::V s3 = Ops::Set1Bytes(static_cast<char>(stop3));
  const bool hasStops = stop1 < 0x80 || stop2 < 0x80 || stop3 < 0x80;
  while (end - in >= 16) {
    const Ops::V v = Ops::LoadBytes(in);
    // Store first, decide after: the units past the run are overwritten by the caller.
    Ops::Store(out, Ops::Unpack16Low(v));
    Ops::Store(out + 8, Ops::Unpack16High(v));
    Ops::V stop = v;  // the sign bit marks bytes 0x80 and above
    if (hasStops) {
      stop = Ops::Or(stop, Ops::CmpEqBytes(v, s1));
      stop = Ops::Or(stop, Ops::CmpEqBytes(v, s2));
      stop = Ops::Or(stop, Ops::CmpEqBytes(v, s3));
    }
    const std::uint32_t mask = Ops::MoveMask(stop);
    if (mask != 0) return static_cast<std::size_t>(in - start) + LowestSetBit(mask);
    in += 16;
    out += 16;
  }
#else
  const bool hasStops = stop1 < 0x80 || stop2 < 0x80 || stop3 < 0x80;
  while (!hasStops && end - in >= 8) {
    std::uint64_t word;
    std::memcpy(&word, in, sizeof word);
    if ((word & 0x8080808080808080ull) != 0) break;
    for (int i = 0; i < 8; ++i) out[i] = in[i];
    in += 8;
    out += 8;
  }
#endif
  while (in < end && *in < 0x80 && *in != stop1 && *in != stop2 && *in != stop3) *out++ = *in++;
  return static_cast<std::size_t>(in - start);
}

inline std::size_t WidenAscii(const unsigned char* in, const unsigned char* end, char16_t* out) {
  return WidenAsciiUntil(in, end, out, 0x80, 0x80, 0x80);
}

}  // namespace

// The decoders read their input in blocks of kDecodeBlockBytes and write each block's units
// to a small buffer that stays in the cache, then append it to the text, whose capacity is
// reserved once. So the text is written once, without zero-filling it first, and only as much
// of it as the decoded text needs is ever touched.
inline constexpr std::size_t kDecodeBlockBytes = 8192;

class DecodeOutput {
 public:
  DecodeOutput(DecodeResult& result, std::size_t maxUnits) : text_(result.text) {
    text_.reserve(maxUnits);
  }
  DecodeOutput(const DecodeOutput&) = delete;
  DecodeOutput& operator=(const DecodeOutput&) = delete;

  // Where the units of the next block go. A block of kDecodeBlockBytes gives at most that
  // many units, plus those of a sequence that straddles the block's end, plus the 16 that a
  // fast path may write beyond what it keeps.
  char16_t* Begin() { return chunk_; }
  void Append(const char16_t* end) { text_.append(chunk_, static_cast<std::size_t>(end - chunk_)); }

  // A second buffer like the first, for a decoder that works on two halves of a block at once;
  // its units follow those of the first.
  char16_t* Spare() { return spare_; }
  void AppendSpare(const char16_t* end) {
    text_.append(spare_, static_cast<std::size_t>(end - spare_));
  }

  // The reserved memory of the text that the units of the next two blocks will fill, in bytes
  // from next to end, less what an earlier call gave. Appending a block waits on each cache line
  // of the text it writes first, unless a decoder prefetched the line while it worked (reading
  // nothing, writing nothing); AheadDone takes how far it got.
  void AheadOfText(const char*& next, const char*& end) const {
    const std::size_t size = text_.size();
    const std::size_t room = text_.capacity() - size;
    const std::size_t from = size * sizeof(char16_t);
    const std::size_t to =
        (size + (room < 2 * kDecodeBlockBytes ? room : 2 * kDecodeBlockBytes)) * sizeof(char16_t);
    const char* const base = reinterpret_cast<const char*>(text_.data());
    next = base + (aheadBytes_ < from ? from : aheadBytes_ > to ? to : aheadBytes_);
    end = base + to;
  }
  void AheadDone(const char* next) {
    aheadBytes_ = static_cast<std::size_t>(next - reinterpret_cast<const char*>(text_.data()));
  }

  // The end of the block that starts at in.
  static const unsigned char* BlockEnd(const unsigned char* in, const unsigned char* end) {
    return static_cast<std::size_t>(end - in) > kDecodeBlockBytes ? in + kDecodeBlockBytes : end;
  }

 private:
  std::u16string& text_;
  std::size_t aheadBytes_ = 0;  // how much of the text AheadOfText has given
  char16_t chunk_[kDecodeBlockBytes + 128];
  char16_t spare_[kDecodeBlockBytes + 128];
};

// What a piece decoder's byte step sees besides where it reads and writes: the piece, the
// block being decoded, whether the piece ends the stream, and where the piece starts in it.
struct PieceCursor {
  const unsigned char* begin;
  const unsigned char* end;
  const unsigned char* blockEnd;
  bool last;
  std::size_t offset;  // of begin in the stream
  DecodeResult& result;

  [[nodiscard]] std::size_t OffsetOf(const unsigned char* at) const {
    return offset + static_cast<std::size_t>(at - begin);
  }
  [[nodiscard]] std::size_t Left(const unsigned char* at) const { return static_cast<std::size_t>(end - at); }
  // One U+FFFD, the error noted at the byte `at` of the stream.
  void BadAt(std::size_t at, char16_t*& out) const {
    NoteDecodeError(result, at);
    *out++ = kReplacementChar;
  }
  // One U+FFFD for the sequence of `length` bytes at in, which it takes.
  void Bad(const unsigned char*& in, char16_t*& out, std::size_t length) const {
    BadAt(OffsetOf(in), out);
    in += length;
  }
};

// The piece loop every stateful decoder shares: the piece in blocks of kDecodeBlockBytes,
// each block's units written to the output's buffer and appended, the settled bytes added to
// the stream's offset. step(c, in, out) takes at least one sequence at in (or a run of them up
// to c.blockEnd, reading no further than c.end), writes its units at out, and returns false
// when a sequence that the piece cuts must wait for the next piece (never in the last). At the
// stream's end, finish(c, out) writes what the decoder's state still holds; `extraUnits` is
// how many units it may add beyond one a byte.
template <typename Step, typename Finish>
std::size_t DecodeInPieces(std::string_view bytes, bool last, std::size_t& streamOffset, DecodeResult& result,
                           std::size_t extraUnits, Step&& step, Finish&& finish) {
  DecodeOutput output(result, result.text.size() + bytes.size() + extraUnits);
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = begin + bytes.size();
  PieceCursor c{begin, end, begin, last, streamOffset, result};
  const unsigned char* in = begin;
  bool waiting = false;
  while (in < end && !waiting) {
    c.blockEnd = DecodeOutput::BlockEnd(in, end);
    char16_t* out = output.Begin();
    while (in < c.blockEnd) {
      if (!step(c, in, out)) {
        waiting = true;
        break;
      }
    }
    output.Append(out);
  }
  if (last) {
    char16_t* out = output.Begin();
    finish(c, out);
    output.Append(out);
  }
  const auto settled = static_cast<std::size_t>(in - begin);
  streamOffset += settled;
  return settled;
}

template <typename Step>
std::size_t DecodeInPieces(std::string_view bytes, bool last, std::size_t& streamOffset, DecodeResult& result,
                           Step&& step) {
  return DecodeInPieces(bytes, last, streamOffset, result, 0, std::forward<Step>(step),
                        [](const PieceCursor&, char16_t*&) {});
}

}  // namespace core
