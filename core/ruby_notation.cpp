// The ruby filter: one walk from one notation mark to the next, which stops only at the three
// characters that can start a mark. Every scan inside a mark stops at the first bar, << or line
// end that would end it, and the walk goes on from there, so no unit is read more than three
// times: thousands of bars or a mark that never closes cost no more than plain text.
#include "core/ruby_notation.h"

#include <cstdint>

#include "core/decoder_common.h"
#include "core/simd_ops.h"

namespace core {
namespace {

constexpr char16_t kOpen = 0x300A;   // <<
constexpr char16_t kClose = 0x300B;  // >>

bool IsBar(char16_t u) { return u == u'|' || u == 0xFF5C; }
bool IsBreak(char16_t u) { return u == u'\r' || u == u'\n'; }

std::size_t FindMarkScalar(std::u16string_view t, std::size_t i) {
  for (; i < t.size(); ++i) {
    const char16_t u = t[i];
    if (u == kOpen || IsBar(u)) return i;
  }
  return t.size();
}

#if COUNTORA_SSE2
std::size_t FindMarkSse2(std::u16string_view t, std::size_t i) {
  using Ops = detail::Sse2Ops;
  const Ops::V open = Ops::Set1(static_cast<short>(kOpen));
  const Ops::V bar = Ops::Set1(u'|');
  const Ops::V wideBar = Ops::Set1(static_cast<short>(0xFF5C));
  for (; i + Ops::kLanes <= t.size(); i += Ops::kLanes) {
    const Ops::V v = Ops::Load(t.data() + i);
    const std::uint32_t mask =
        Ops::MoveMask(Ops::Or(Ops::CmpEq(v, open), Ops::Or(Ops::CmpEq(v, bar), Ops::CmpEq(v, wideBar))));
    if (mask != 0) return i + LowestSetBit(mask) / 2;
  }
  return FindMarkScalar(t, i);
}
#endif

// Whether the character that ends just before t[i] is a kanji.
bool KanjiBefore(std::u16string_view t, std::size_t i) {
  if (i == 0) return false;
  const char16_t last = t[i - 1];
  if ((last & 0xFC00) == 0xDC00 && i >= 2 && (t[i - 2] & 0xFC00) == 0xD800) {
    const char32_t c = 0x10000 + ((static_cast<char32_t>(t[i - 2]) - 0xD800) << 10) + (last - 0xDC00);
    return IsRubyKanji(c);
  }
  return IsRubyKanji(last);
}

// The first unit at or after i that is << or >> or ends the line.
std::size_t ReadingEnd(std::u16string_view t, std::size_t i) {
  while (i < t.size() && t[i] != kOpen && t[i] != kClose && !IsBreak(t[i])) ++i;
  return i;
}

// Calls cut(offset, units) for each piece the rules take out, in order.
template <typename Cut>
void WalkRuby(std::u16string_view t, bool vector, Cut&& cut) {
  const std::size_t n = t.size();
  std::size_t i = 0;
  while (true) {
#if COUNTORA_SSE2
    i = vector ? FindMarkSse2(t, i) : FindMarkScalar(t, i);
#else
    (void)vector;
    i = FindMarkScalar(t, i);
#endif
    if (i >= n) return;
    if (IsBar(t[i])) {
      if (i + 1 < n && t[i + 1] == kOpen) {  // rule 2: an escaped <<, which stays as text
        cut(i, 1);
        i += 2;
        continue;
      }
      std::size_t j = i + 1;  // the base
      while (j < n && !IsBar(t[j]) && t[j] != kOpen && !IsBreak(t[j])) ++j;
      if (j > i + 1 && j < n && t[j] == kOpen) {
        const std::size_t k = ReadingEnd(t, j + 1);
        if (k > j + 1 && k < n && t[k] == kClose) {  // rule 3
          cut(i, 1);
          cut(j, k + 1 - j);
          i = k + 1;
          continue;
        }
      }
      i = j;  // the bar stands; go on at what ended the base
      continue;
    }
    // t[i] is <<.
    if (i + 1 < n && t[i + 1] == kOpen) {
      const std::size_t k = ReadingEnd(t, i + 2);
      if (k > i + 2 && k + 1 < n && t[k] == kClose && t[k + 1] == kClose) {  // rule 1
        cut(i, 2);
        cut(k, 2);
        i = k + 2;
        continue;
      }
    }
    if (KanjiBefore(t, i)) {
      const std::size_t k = ReadingEnd(t, i + 1);
      if (k > i + 1 && k < n && t[k] == kClose) {  // rule 4
        cut(i, k + 1 - i);
        i = k + 1;
        continue;
      }
    }
    ++i;
  }
}

TextStats Remove(std::u16string_view text, TextStats stats, bool vector) {
  // Nothing cut is a line break, so the lines stay and each unit cut is one character.
  WalkRuby(text, vector, [&](std::size_t at, std::size_t units) {
    for (std::size_t k = at; k < at + units; ++k) {
      const char16_t u = text[k];
      stats.characters -= 1;
      stats.bytes -= (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
      stats.halfWidthSpaces -= u == u' ';
      stats.fullWidthSpaces -= u == 0x3000;
      stats.tabs -= u == u'\t';
    }
  });
  return stats;
}

}  // namespace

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
  return Remove(text, counted, kernel != Kernel::Scalar);
}

std::u16string StripRubyNotation(std::u16string_view text) {
  std::u16string out;
  std::size_t kept = 0;
  WalkRuby(text, false, [&](std::size_t at, std::size_t units) {
    out.append(text.substr(kept, at - kept));
    kept = at + units;
  });
  out.append(text.substr(kept));
  return out;
}

}  // namespace core
