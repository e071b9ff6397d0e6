// Lone CR and LF to CR LF, for text entering the text area (files and the clipboard), and for
// the bytes of a file before they are decoded. A file can be a gigabyte, so both passes go a
// 16-byte block at a time where the processor allows, and scalar code only handles the blocks
// that hold a break.
#include "core/line_breaks.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/simd.h"
#include "core/simd_ops.h"

namespace core {
namespace {

template <typename Unit>
constexpr Unit kCr = static_cast<Unit>(0x0D);
template <typename Unit>
constexpr Unit kLf = static_cast<Unit>(0x0A);

template <typename Unit>
inline bool IsLoneBreakAt(const Unit* p, std::size_t i, std::size_t size) {
  if (p[i] == kLf<Unit>) return i == 0 || p[i - 1] != kCr<Unit>;
  if (p[i] == kCr<Unit>) return i + 1 == size || p[i + 1] != kLf<Unit>;
  return false;
}

#if COUNTORA_SSE2
// One 16-byte block: 8 UTF-16 units or 16 bytes. A comparison gives all ones in each lane that
// matches; lane counters add one per match (by subtracting the all-ones) and are summed before
// they can overflow.
template <typename Unit>
struct Block;

using detail::Sse2Ops;
using V = Sse2Ops::V;

template <>
struct Block<char16_t> {
  static constexpr std::size_t kUnits = 8;
  static constexpr int kMaxCounts = 32767;  // per 16-bit lane before summing
  static V Equal(V v, char16_t c) { return Sse2Ops::CmpEq(v, Sse2Ops::Set1(static_cast<short>(c))); }
  static V Count(V lanes, V matches) { return Sse2Ops::Sub(lanes, matches); }
  static std::size_t Sum(V lanes) { return static_cast<std::size_t>(Sse2Ops::Sum(lanes)); }
};

template <>
struct Block<char> {
  static constexpr std::size_t kUnits = 16;
  static constexpr int kMaxCounts = 255;  // per 8-bit lane before summing
  static V Equal(V v, char c) { return Sse2Ops::CmpEqBytes(v, Sse2Ops::Set1Bytes(c)); }
  static V Count(V lanes, V matches) { return Sse2Ops::SubBytes(lanes, matches); }
  static std::size_t Sum(V lanes) { return static_cast<std::size_t>(Sse2Ops::SumBytes(lanes)); }
};

template <typename Unit>
inline V Load(const Unit* p) {
  return Sse2Ops::LoadBytes(reinterpret_cast<const unsigned char*>(p));
}

template <typename Unit>
inline void Store(Unit* p, V v) {
  Sse2Ops::StoreBytes(reinterpret_cast<unsigned char*>(p), v);
}

// The movemask of the block's CR and LF lanes: one bit per byte, so two per UTF-16 unit.
template <typename Unit>
inline unsigned BreakBits(V v) {
  using B = Block<Unit>;
  return Sse2Ops::MoveMask(Sse2Ops::Or(B::Equal(v, kCr<Unit>), B::Equal(v, kLf<Unit>)));
}

// The index of the highest set bit of a non-zero mask.
inline unsigned HighestBit(unsigned mask) {
#if defined(_MSC_VER) && !defined(__clang__)
  unsigned long index;
  _BitScanReverse(&index, mask);
  return static_cast<unsigned>(index);
#else
  return 31u - static_cast<unsigned>(__builtin_clz(mask));
#endif
}
#endif

// Counts the lone breaks; with kReplaceNuls (text only) it also turns each NUL into U+FFFD on
// the way, so that an opened file's text is cleaned in the same pass.
template <typename Unit, bool kReplaceNuls>
using UnitPointer = std::conditional_t<kReplaceNuls, Unit*, const Unit*>;

template <typename Unit, bool kReplaceNuls>
std::size_t CountLoneBreaks(UnitPointer<Unit, kReplaceNuls> p, std::size_t size) {
  static_assert(!kReplaceNuls || sizeof(Unit) == 2, "NULs are replaced in UTF-16 text only");
  auto scalarStep = [p, size](std::size_t i) -> std::size_t {
    if constexpr (kReplaceNuls) {
      if (p[i] == u'\0') p[i] = u'\uFFFD';
    }
    return IsLoneBreakAt(p, i, size) ? 1 : 0;
  };
  std::size_t lone = scalarStep(0);
  std::size_t i = 1;
#if COUNTORA_SSE2
  // Each unit is looked at with the one before it and the one after it.
  using B = Block<Unit>;
  const V zero = Sse2Ops::Zero();
  V lanes = zero;
  int countsInLanes = 0;
  for (; i + B::kUnits + 1 <= size; i += B::kUnits) {
    V v = Load(p + i);
    if constexpr (kReplaceNuls) {
      const V isNul = B::Equal(v, Unit(0));
      if (Sse2Ops::MoveMask(isNul) != 0) {
        const V replacement = Sse2Ops::Set1(static_cast<short>(0xFFFD));
        v = Sse2Ops::Or(Sse2Ops::AndNot(isNul, v), Sse2Ops::And(isNul, replacement));
        Store(p + i, v);
      }
    }
    const V isCr = B::Equal(v, kCr<Unit>);
    const V isLf = B::Equal(v, kLf<Unit>);
    if (Sse2Ops::MoveMask(Sse2Ops::Or(isCr, isLf)) == 0) continue;
    const V afterCr = B::Equal(Load(p + i - 1), kCr<Unit>);
    const V beforeLf = B::Equal(Load(p + i + 1), kLf<Unit>);
    const V loneUnits =
        Sse2Ops::Or(Sse2Ops::AndNot(afterCr, isLf), Sse2Ops::AndNot(beforeLf, isCr));
    lanes = B::Count(lanes, loneUnits);
    if (++countsInLanes == B::kMaxCounts) {
      lone += B::Sum(lanes);
      lanes = zero;
      countsInLanes = 0;
    }
  }
  lone += B::Sum(lanes);
#endif
  for (; i < size; ++i) lone += scalarStep(i);
  return lone;
}

// Widens p[0, oldSize) to CR LF breaks in the same buffer, from the back, so that nothing is
// overwritten before it is read. The buffer holds newSize units: oldSize + the lone breaks.
template <typename Unit>
void WidenFromBack(Unit* p, std::size_t oldSize, std::size_t newSize) {
  std::size_t from = oldSize;  // p[0, from) is still to be moved
  std::size_t to = newSize;
  while (to != from) {  // once they meet, the rest is already in place
#if COUNTORA_SSE2
    constexpr std::size_t kUnits = Block<Unit>::kUnits;
    // With the gap at least a block wide, a store to p[to - kUnits, to) lands at or after
    // `from` and never on a unit still to be read.
    if (from >= kUnits && to - from >= kUnits) {
      const V v = Load(p + from - kUnits);
      const unsigned bits = BreakBits<Unit>(v);
      Store(p + to - kUnits, v);
      // Units after the block's last break are now in place; the break and what precedes it
      // were stored too but are written again below.
      const std::size_t placed =
          bits == 0 ? kUnits : kUnits - 1 - HighestBit(bits) / sizeof(Unit);
      from -= placed;
      to -= placed;
      if (bits == 0) continue;
    }
#endif
    // The last unit before `from`, a break or not. A CR whose LF came after it was taken with
    // that LF, so a CR met here is lone.
    const Unit c = p[--from];
    if (c == kLf<Unit> || c == kCr<Unit>) {
      if (c == kLf<Unit> && from > 0 && p[from - 1] == kCr<Unit>) --from;
      p[--to] = kLf<Unit>;
      p[--to] = kCr<Unit>;
    } else {
      p[--to] = c;
    }
  }
}

// Widens p[0, size) into out, which has room for the size and the lone break count.
template <typename Unit>
void WidenInto(const Unit* p, std::size_t size, Unit* out) {
  std::size_t from = 0;
  std::size_t to = 0;
  while (from < size) {
#if COUNTORA_SSE2
    constexpr std::size_t kUnits = Block<Unit>::kUnits;
    if (size - from >= kUnits) {
      const V v = Load(p + from);
      if (BreakBits<Unit>(v) == 0) {
        Store(out + to, v);
        from += kUnits;
        to += kUnits;
        continue;
      }
    }
#endif
    for (int k = 0; k < 16 && from < size; ++k) {
      const Unit c = p[from++];
      if (c == kLf<Unit> || c == kCr<Unit>) {
        if (c == kCr<Unit> && from < size && p[from] == kLf<Unit>) ++from;
        out[to++] = kCr<Unit>;
        out[to++] = kLf<Unit>;
      } else {
        out[to++] = c;
      }
    }
  }
}

// In place when the buffer has room, else into a new buffer of just the widened size, or,
// with kInPlaceOnly, not at all: then the answer is false.
template <bool kReplaceNuls, bool kInPlaceOnly, typename Text>
bool Normalize(Text& text) {
  using Unit = typename Text::value_type;
  const std::size_t oldSize = text.size();
  if (oldSize == 0) return true;
  const std::size_t lone = CountLoneBreaks<Unit, kReplaceNuls>(&text[0], oldSize);
  if (lone == 0) return true;
  const std::size_t newSize = oldSize + lone;
  if (text.capacity() < newSize) {
    if (kInPlaceOnly) return false;
    Text widened(newSize, Unit(0));
    WidenInto(text.data(), oldSize, &widened[0]);
    text.swap(widened);
    return true;
  }
  text.resize(newSize);
  WidenFromBack(&text[0], oldSize, newSize);
  return true;
}

}  // namespace

LineBreakKind ClassifyLineBreaks(std::u16string_view text) {
  const char16_t* p = text.data();
  const std::size_t size = text.size();
  bool crlf = false;
  bool cr = false;
  bool lf = false;
  constexpr std::size_t kBlock = 8;
  std::size_t i = 0;
  while (i < size) {
#if COUNTORA_SSE2
    // Blocks without a break are passed over; the breaks are few.
    if (size - i >= kBlock && BreakBits<char16_t>(Load(p + i)) == 0) {
      i += kBlock;
      continue;
    }
#endif
    // A CR at the block's end takes its LF from the next block.
    const std::size_t end = size - i >= kBlock ? i + kBlock : size;
    for (; i < end; ++i) {
      if (p[i] == u'\r') {
        if (i + 1 < size && p[i + 1] == u'\n') {
          crlf = true;
          ++i;
        } else {
          cr = true;
        }
      } else if (p[i] == u'\n') {
        lf = true;
      }
    }
    if (int{crlf} + int{cr} + int{lf} > 1) return LineBreakKind::Mixed;
  }
  if (crlf) return LineBreakKind::CrLf;
  if (lf) return LineBreakKind::Lf;
  return cr ? LineBreakKind::Cr : LineBreakKind::None;
}

const char* LineBreakKindName(LineBreakKind kind) {
  switch (kind) {
    case LineBreakKind::CrLf: return "crlf";
    case LineBreakKind::Lf: return "lf";
    case LineBreakKind::Cr: return "cr";
    case LineBreakKind::Mixed: return "mixed";
    case LineBreakKind::None: break;
  }
  return "none";
}

std::u16string NormalizeLineBreaks(std::u16string text) {
  Normalize<false, false>(text);
  return text;
}

std::u16string NormalizeOpenedText(std::u16string text) {
  Normalize<true, false>(text);
  return text;
}

bool NormalizeOpenedTextInPlace(std::u16string& text) { return Normalize<true, true>(text); }

std::size_t ReplaceNulsAndCountLoneBreaks(std::u16string& text) {
  return text.empty() ? 0 : CountLoneBreaks<char16_t, true>(&text[0], text.size());
}

std::string NormalizeLineBreakBytes(std::string bytes) {
  Normalize<false, false>(bytes);
  return bytes;
}

}  // namespace core
