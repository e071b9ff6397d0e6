// The ruby filter's own scan for the marks; the walk itself is core/ruby_walker.h, which the
// details pass also drives from its vector loop.
#include "core/ruby_notation.h"

#include <cstdint>

#include "core/decoder_common.h"
#include "core/ruby_walker.h"
#include "core/simd_ops.h"

namespace core {
namespace {

// Hands the walker every mark in rising order. `cut` is held by reference and collects the
// results, so the caller reads them from its own object afterwards.
template <typename Cut>
void WalkScalar(std::u16string_view t, Cut& cut) {
  detail::RubyWalker<Cut> walker(t, cut);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (detail::IsRubyMark(t[i])) walker.AtMark(i);
  }
}

#if COUNTORA_SSE2
// 32 units a test: marks are rare in prose.
template <typename Cut>
void WalkSse2(std::u16string_view t, Cut& cut) {
  using Ops = detail::Sse2Ops;
  // One walker serves both the vector loop and the tail, so what it has seen in the blocks still
  // holds for the last units.
  detail::RubyWalker<Cut> walker(t, cut);
  const Ops::V open = Ops::Set1(static_cast<short>(detail::kRubyOpen));
  const Ops::V bar = Ops::Set1(u'|');
  const Ops::V wideBar = Ops::Set1(static_cast<short>(0xFF5C));
  auto marks = [&](std::size_t at) {
    const Ops::V v = Ops::Load(t.data() + at);
    return Ops::MoveMask(Ops::Or(Ops::CmpEq(v, open), Ops::Or(Ops::CmpEq(v, bar), Ops::CmpEq(v, wideBar))));
  };
  std::size_t i = 0;
  for (; i + 32 <= t.size(); i += 32) {
    // Each load covers 8 units and gives 16 mask bits, two a unit. The casts widen each mask
    // before its shift, as 32 and 48 would not fit a 32-bit value.
    std::uint64_t found = static_cast<std::uint64_t>(marks(i)) | static_cast<std::uint64_t>(marks(i + 8)) << 16 |
                          static_cast<std::uint64_t>(marks(i + 16)) << 32 |
                          static_cast<std::uint64_t>(marks(i + 24)) << 48;
    while (found != 0) {
      // The low half is looked at first, so that marks reach the walker in text order, as in
      // WalkScalar.
      const unsigned low = static_cast<std::uint32_t>(found) != 0
                               ? LowestSetBit(static_cast<std::uint32_t>(found))
                               : 32 + LowestSetBit(static_cast<std::uint32_t>(found >> 32));
      walker.AtMark(i + low / 2);
      // Clears both bits of the unit just handled: unit 9 of the block sets bits 18 and 19, low is
      // 18, and 18 / 2 gives 9 back.
      found &= ~(std::uint64_t{3} << low);
    }
  }
  // The last units, fewer than 32, or the whole of a shorter text.
  for (; i < t.size(); ++i) {
    if (detail::IsRubyMark(t[i])) walker.AtMark(i);
  }
}
#endif

// `stats` must be the counts of this same text, since the tally gathers only what is cut. Without
// SSE2 `vector` changes nothing.
TextStats Remove(std::u16string_view text, const TextStats& stats, bool vector) {
  detail::RubyTally tally;
#if COUNTORA_SSE2
  if (vector) {
    WalkSse2(text, tally);
    return tally.From(stats);
  }
#else
  (void)vector;
#endif
  WalkScalar(text, tally);
  return tally.From(stats);
}

}  // namespace

namespace detail {
TextStats RubyRemoved(std::u16string_view text) {
  RubyTally tally;
#if COUNTORA_SSE2
  WalkSse2(text, tally);
#else
  WalkScalar(text, tally);
#endif
  // The cut units alone, so no count of the text is needed beforehand.
  return tally.removed;
}
}  // namespace detail

// Takes a whole code point, so a surrogate pair must be joined first. Besides the ideograph blocks
// it accepts U+3005 to U+3007 and the small katakana U+30F5 and U+30F6.
bool IsRubyKanji(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3134F) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x2F800 && c <= 0x2FA1F) || (c >= 0x3005 && c <= 0x3007) ||
         c == 0x30F5 || c == 0x30F6;
}

TextStats CountWithoutRuby(std::u16string_view text, const TextStats& counted) {
  return Remove(text, counted, true);
}

TextStats CountWithoutRuby(std::u16string_view text) { return CountWithoutRuby(text, CountText(text)); }

TextStats CountWithoutRubyWith(std::u16string_view text, Kernel kernel) {
  return CountWithoutRubyWith(text, CountTextWith(text, kernel), kernel);
}

TextStats CountWithoutRubyWith(std::u16string_view text, const TextStats& counted, Kernel kernel) {
  // Every kernel but Scalar takes the same SSE2 walk here.
  return Remove(text, counted, kernel != Kernel::Scalar);
}

std::u16string StripRubyNotation(std::u16string_view text) {
  std::u16string out;
  std::size_t kept = 0;
  auto cut = [&](std::u16string_view t, std::size_t at, std::size_t units) {
    // `kept` is the end of the last cut, so cuts must come in rising order without overlap, or at
    // - kept wraps. A cut of 5 units at 2 appends units 0 and 1 and moves `kept` to 7.
    out.append(t.substr(kept, at - kept));
    kept = at + units;
  };
  WalkScalar(text, cut);
  // What follows the last cut; with no cut at all, the whole text.
  out.append(text.substr(kept));
  return out;
}

}  // namespace core
