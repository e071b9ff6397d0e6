// The byte count: an ASCII run at a time through the kernel, and each other sequence as its
// decoder reads it (shift_jis_decoder.cpp, euc_jp_decoder.cpp, utf8_decoder.cpp), so that a
// malformed byte is taken exactly as the decoder takes it; UTF-16LE a vector of units at a time.
#include "core/byte_count.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/byte_count_kernel.h"
#include "core/cp932_table.inc"
#include "core/euc_jp_table.inc"
#include "core/simd.h"
#include "core/simd_ops.h"

namespace core {
namespace detail {
const ByteConstants kByteConstants;
}  // namespace detail

namespace {

using detail::ByteTally;

// Which double-byte codes a table maps, one bit each: the rows with holes are the few that
// matter, but a bit for every code keeps the test to one load. Every mapped code is one UTF-16
// unit of two bytes in code page 932, and only the first (0x8140, 0xA1A1) is U+3000.
template <std::size_t kSize>
struct Mapped {
  std::array<std::uint8_t, (kSize + 7) / 8> bits{};
  explicit Mapped(const char16_t (&table)[kSize]) {
    for (std::size_t i = 0; i < kSize; ++i) {
      if (table[i] != 0) bits[i / 8] = static_cast<std::uint8_t>(bits[i / 8] | (1u << (i % 8)));
    }
  }
  bool operator[](std::size_t i) const { return ((bits[i / 8] >> (i % 8)) & 1u) != 0; }
};

using Cp932Bits = Mapped<sizeof kCp932Table / sizeof kCp932Table[0]>;
using Jis0208Bits = Mapped<sizeof kEucJpJis0208Table / sizeof kEucJpJis0208Table[0]>;
using Jis0212Bits = Mapped<sizeof kEucJpJis0212Table / sizeof kEucJpJis0212Table[0]>;

const Cp932Bits& Cp932Mapped() {
  static const Cp932Bits mapped(kCp932Table);
  return mapped;
}
const Jis0208Bits& Jis0208Mapped() {
  static const Jis0208Bits mapped(kEucJpJis0208Table);
  return mapped;
}
const Jis0212Bits& Jis0212Mapped() {
  static const Jis0212Bits mapped(kEucJpJis0212Table);
  return mapped;
}

// The ASCII run at the front of [in, stop), counted; returns its length.
std::size_t CountAscii(Kernel kernel, const unsigned char* in, const unsigned char* stop,
                       ByteTally& t, bool& afterCr) {
  std::size_t done = 0;
  if (kernel >= Kernel::Avx2) {
    done = detail::CountAsciiAvx2(in, stop, t, afterCr);
#if COUNTORA_SSE2
  } else if (kernel != Kernel::Scalar) {
    done = detail::CountAsciiVector<detail::Sse2Ops>(in, stop, t, afterCr);
#endif
  }
  const unsigned char* p = in + done;
  const unsigned char* const runStart = p;
  for (; p < stop && *p < 0x80; ++p) {
    const unsigned c = *p;
    t.spaces += c == 0x20;
    t.tabs += c == 0x09;
    t.nuls += c == 0x00;
    t.breaks += (c == 0x0D) | (c == 0x0A);
    t.crlf += (c == 0x0A) & afterCr;
    afterCr = c == 0x0D;
  }
  const auto run = static_cast<std::uint64_t>(p - runStart);
  t.units += run;
  t.singleByte += run;
  return static_cast<std::size_t>(p - in);
}

// One non-ASCII sequence at a time; each step returns how many bytes it took, 0 when the
// sequence waits for the next piece.
struct Walker {
  ByteTally& t;
  bool& malformed;
  const Cp932Bits& cp932;
  const Jis0208Bits& jis0208;
  const Jis0212Bits& jis0212;

  std::size_t Bad(std::size_t length) {
    malformed = true;
    ++t.units;
    return length;
  }

  static bool IsSjisLead(unsigned b) { return (b - 0x81u) < 0x1Fu || (b - 0xE0u) < 0x1Du; }
  static bool IsSjisTrail(unsigned b) { return (b - 0x40u) < 0xBDu && b != 0x7F; }

  std::size_t ShiftJis(const unsigned char* in, std::size_t left, bool last) {
    const unsigned b = *in;
    if ((b - 0xA1u) < 0x3Fu) {  // half-width katakana
      ++t.units;
      ++t.singleByte;
      return 1;
    }
    if (!IsSjisLead(b)) {  // 0x80, 0xA0, 0xFD-0xFF: single units of two bytes
      ++t.units;
      return 1;
    }
    if (left < 2) return last ? Bad(1) : 0;
    const unsigned trail = in[1];
    if (IsSjisTrail(trail)) {
      const std::size_t index = static_cast<std::size_t>(b - (b < 0xA0 ? 0x81u : 0xC1u)) * 188u +
                                (trail - (trail < 0x7F ? 0x40u : 0x41u));
      if (cp932[index]) {
        ++t.units;
        t.fullSpaces += index == 0;
        return 2;
      }
    }
    return Bad(trail < 0x80 ? 1 : 2);
  }

  static bool IsRow(unsigned b) { return (b - 0xA1u) < 94u; }

  std::size_t EucJp(const unsigned char* in, std::size_t left, bool last) {
    const unsigned b = *in;
    if ((IsRow(b) || b == 0x8E) && !last && left < 2) return 0;
    if (b == 0x8F && !last && (left < 2 || (IsRow(in[1]) && left < 3))) return 0;
    if (IsRow(b)) {
      if (left < 2) return Bad(1);
      const unsigned trail = in[1];
      if (!IsRow(trail)) return Bad(trail < 0x80 ? 1 : 2);
      const std::size_t index = (b - 0xA1u) * 94u + (trail - 0xA1u);
      if (!jis0208[index]) return Bad(2);
      ++t.units;
      t.fullSpaces += index == 0;
      return 2;
    }
    if (b == 0x8E) {
      if (left < 2) return Bad(1);
      const unsigned trail = in[1];
      if ((trail - 0xA1u) >= 0x3Fu) return Bad(trail < 0x80 ? 1 : 2);
      ++t.units;
      ++t.singleByte;
      return 2;
    }
    if (b == 0x8F) {
      if (left < 2) return Bad(1);
      const unsigned lead = in[1];
      if (!IsRow(lead)) return Bad(lead < 0x80 ? 1 : 2);
      if (left < 3) return Bad(2);
      const unsigned trail = in[2];
      if (!IsRow(trail)) return Bad(trail < 0x80 ? 2 : 3);
      if (!jis0212[(lead - 0xA1u) * 94u + (trail - 0xA1u)]) return Bad(3);
      ++t.units;
      return 3;
    }
    if (b <= 0x9F) {  // C1 controls
      ++t.units;
      return 1;
    }
    return Bad(1);  // 0xA0, 0xFF
  }

  std::size_t Utf8(const unsigned char* in, std::size_t left, bool last) {
    const unsigned lead = in[0];
    std::size_t needed = 0;
    unsigned lower = 0x80;
    unsigned upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      needed = 2;
      if (lead == 0xE0) lower = 0xA0;
      if (lead == 0xED) upper = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      needed = 3;
      if (lead == 0xF0) lower = 0x90;
      if (lead == 0xF4) upper = 0x8F;
    } else {
      return Bad(1);
    }
    for (std::size_t i = 1; i <= needed; ++i) {
      if (i >= left) return last ? Bad(i) : 0;
      if (in[i] < lower || in[i] > upper) return Bad(i);
      lower = 0x80;
      upper = 0xBF;
    }
    if (needed == 3) {
      t.units += 2;  // a surrogate pair
    } else {
      ++t.units;
      if (needed == 2) {
        const unsigned value = ((lead & 0x0Fu) << 12) | ((in[1] & 0x3Fu) << 6) | (in[2] & 0x3Fu);
        t.singleByte += (value - 0xFF61u) < 0x3Fu;
        t.fullSpaces += value == 0x3000;
      }
    }
    return needed + 1;
  }
};

}  // namespace

ByteCounter::ByteCounter(Encoding encoding, Kernel kernel, bool stopAtError, bool atStreamStart)
    : encoding_(encoding), kernel_(kernel), stopAtError_(stopAtError), atStart_(atStreamStart) {}

void ByteCounter::Join(const ByteCounter& next) {
  ByteTally& t = tally_;
  const ByteTally& n = next.tally_;
  t.units += n.units;
  t.singleByte += n.singleByte;
  t.fullSpaces += n.fullSpaces;
  t.spaces += n.spaces;
  t.tabs += n.tabs;
  t.nuls += n.nuls;
  t.breaks += n.breaks;
  t.crlf += n.crlf;  // an LF ended this range, so no pair spans the two
  malformed_ = malformed_ || next.malformed_;
  nonAscii_ = nonAscii_ || next.nonAscii_;
  afterCr_ = next.afterCr_;
}

const unsigned char* ByteCounter::Walk(const unsigned char* in, const unsigned char* stop,
                                       const unsigned char* end, bool last) {
  if (atStart_ && in < end) {
    static const unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
    const auto have = static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - in, 3));
    if (encoding_ == Encoding::Utf8 && std::memcmp(in, kBom, have) == 0) {
      if (have < 3 && !last) return in;  // perhaps a mark: wait for its end
      if (have == 3) {
        in += 3;
        nonAscii_ = true;
      }
    }
    atStart_ = false;
  }
  if (kernel_ != Kernel::Scalar && stop == end) {
    // 64 bytes at a time; a block the vector loop leaves (an EUC-JP three-byte code, UTF-8 it
    // does not take) is walked, then on again.
    while (end - in > 64) {
      const unsigned char* const next = CountBlocks(in, end);
      if (next != in) {
        in = next;
        continue;
      }
      const unsigned char* const blockEnd = in + 64;
      in = WalkSequences(in, blockEnd, end, last);
      if (in < blockEnd) return in;  // cut by the piece's end
    }
  }
  return WalkSequences(in, stop, end, last);
}

const unsigned char* ByteCounter::CountBlocks(const unsigned char* in, const unsigned char* end) {
  if (encoding_ == Encoding::Utf8) {
    if (kernel_ == Kernel::Avx512) return detail::CountUtf8Avx512(in, end, tally_, afterCr_, nonAscii_);
    if (kernel_ == Kernel::Avx2) return detail::CountUtf8Avx2(in, end, tally_, afterCr_, nonAscii_);
#if COUNTORA_SSE2
    return detail::CountUtf8Blocks<detail::Sse2Ops>(in, end, tally_, afterCr_, nonAscii_);
#else
    return in;
#endif
  }
  const bool shiftJis = encoding_ != Encoding::EucJp;
  if (kernel_ >= Kernel::Avx2) {
    return shiftJis ? detail::CountShiftJisAvx2(in, end, tally_, afterCr_, nonAscii_, Cp932Mapped().bits.data())
                    : detail::CountEucJpAvx2(in, end, tally_, afterCr_, nonAscii_);
  }
#if COUNTORA_SSE2
  return shiftJis ? detail::CountDoubleByteBlocks<detail::Sse2Ops, true>(
                        in, end, tally_, afterCr_, nonAscii_, Cp932Mapped().bits.data())
                  : detail::CountDoubleByteBlocks<detail::Sse2Ops, false>(in, end, tally_, afterCr_,
                                                                          nonAscii_, nullptr);
#else
  return in;
#endif
}

const unsigned char* ByteCounter::WalkSequences(const unsigned char* in, const unsigned char* stop,
                                                const unsigned char* end, bool last) {
  Walker walker{tally_, malformed_, Cp932Mapped(), Jis0208Mapped(), Jis0212Mapped()};
  while (in < stop) {
    if (*in < 0x80) {
      in += CountAscii(kernel_, in, stop, tally_, afterCr_);
      continue;
    }
    afterCr_ = false;
    nonAscii_ = true;
    do {
      const auto left = static_cast<std::size_t>(end - in);
      std::size_t taken = 0;
      switch (encoding_) {
        case Encoding::EucJp: taken = walker.EucJp(in, left, last); break;
        case Encoding::Utf8: taken = walker.Utf8(in, left, last); break;
        default: taken = walker.ShiftJis(in, left, last); break;
      }
      if (taken == 0) return in;  // cut by the piece's end
      if (malformed_ && stopAtError_) return end;
      in += taken;
    } while (in < stop && *in >= 0x80);
  }
  return in;
}

void ByteCounter::Utf16Unit(unsigned unit) {
  ByteTally& t = tally_;
  if (atStart_) {
    atStart_ = false;
    if (unit == 0xFEFF) return;  // FF FE: the byte-order mark
  }
  ++t.units;
  t.singleByte += unit < 0x80 || (unit - 0xFF61u) < 0x3Fu;
  t.fullSpaces += unit == 0x3000;
  t.spaces += unit == 0x20;
  t.tabs += unit == 0x09;
  t.nuls += unit == 0;
  t.breaks += (unit == 0x0D) | (unit == 0x0A);
  t.crlf += (unit == 0x0A) & afterCr_;
  afterCr_ = unit == 0x0D;
}

void ByteCounter::AddUtf16(const unsigned char* in, std::size_t size, bool last) {
  if (keptSize_ == 1 && size > 0) {
    Utf16Unit(kept_[0] | (unsigned{in[0]} << 8));
    keptSize_ = 0;
    ++in;
    --size;
  }
  const std::size_t units = size / 2;
  std::size_t i = 0;
  auto unitAt = [in](std::size_t k) { return in[2 * k] | (unsigned{in[2 * k + 1]} << 8); };
  if (units > 0) Utf16Unit(unitAt(i++));  // the mark, and the pair begun before the piece
  if (kernel_ != Kernel::Scalar && units - i > 1) {
    std::size_t done = 0;
    if (kernel_ == Kernel::Avx512) {
      done = detail::CountUtf16Avx512(in + 2 * i, units - i, tally_);
    } else if (kernel_ == Kernel::Avx2) {
      done = detail::CountUtf16Avx2(in + 2 * i, units - i, tally_);
#if COUNTORA_SSE2
    } else {
      done = detail::CountUtf16Blocks<detail::Sse2Ops>(in + 2 * i, units - i, tally_);
#endif
    }
    // The loop counts a pair at its CR, reading the unit after its last ahead: the pair of a CR
    // before it is counted here, and one it ended on is counted already.
    if (done > 0) {
      if (afterCr_ && unitAt(i) == 0x0A) ++tally_.crlf;
      afterCr_ = false;
    }
    i += done;
  }
  for (; i < units; ++i) Utf16Unit(unitAt(i));
  if (size % 2 == 0) {
    if (last && keptSize_ == 1) {  // an odd final byte, in the piece before
      keptSize_ = 0;
      Utf16Unit(0xFFFD);
    }
    return;
  }
  if (last) {
    Utf16Unit(0xFFFD);  // an odd final byte
  } else {
    kept_[0] = in[size - 1];
    keptSize_ = 1;
  }
}

void ByteCounter::Add(std::string_view piece, bool last) {
  if (malformed_ && stopAtError_) return;
  const auto* data = reinterpret_cast<const unsigned char*>(piece.data());
  std::size_t size = piece.size();
  if (encoding_ == Encoding::Utf16Le) {
    AddUtf16(data, size, last);
    return;
  }
  if (keptSize_ > 0) {
    // The kept bytes and the front of the piece: enough to finish the kept sequence.
    unsigned char head[8];
    const std::size_t take = std::min<std::size_t>(size, 4);
    const std::size_t kept = keptSize_;
    std::memcpy(head, kept_, kept);
    if (take > 0) std::memcpy(head + kept, data, take);
    const std::size_t headSize = kept + take;
    keptSize_ = 0;
    const unsigned char* const at = Walk(head, head + kept, head + headSize, last && take == size);
    if (malformed_ && stopAtError_) return;
    const auto done = static_cast<std::size_t>(at - head);
    if (done < kept) {  // still cut: the whole piece was in the head
      keptSize_ = headSize - done;
      std::memcpy(kept_, head + done, keptSize_);
      return;
    }
    data += done - kept;
    size -= done - kept;
  }
  if (size == 0) return;
  const unsigned char* const end = data + size;
  const unsigned char* const at = Walk(data, end, end, last);
  if (malformed_ && stopAtError_) return;
  keptSize_ = static_cast<std::size_t>(end - at);
  if (keptSize_ > 0) std::memcpy(kept_, at, keptSize_);
}

TextStats ByteCounter::Total() const {
  const ByteTally& t = tally_;
  const auto units = static_cast<std::int64_t>(t.units);
  const auto crlf = static_cast<std::int64_t>(t.crlf);
  // Every CR and LF is a break, less the pairs; the lone ones each gain a unit when widened.
  const std::int64_t breaks = static_cast<std::int64_t>(t.breaks) - crlf;
  const std::int64_t lone = breaks - crlf;
  TextStats s;
  s.characters = units - crlf;
  // Each NUL becomes U+FFFD, two bytes; a widened break's new unit is one byte.
  s.bytes = 2 * units + lone - static_cast<std::int64_t>(t.singleByte - t.nuls);
  s.lines = breaks + 1;
  s.halfWidthSpaces = static_cast<std::int64_t>(t.spaces);
  s.fullWidthSpaces = static_cast<std::int64_t>(t.fullSpaces);
  s.tabs = static_cast<std::int64_t>(t.tabs);
  return s;
}

TextStats CountBytes(Encoding encoding, std::string_view bytes, Kernel kernel) {
  ByteCounter counter(encoding, kernel);
  counter.Add(bytes, true);
  return counter.Total();
}

}  // namespace core
