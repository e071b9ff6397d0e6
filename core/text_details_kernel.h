// The details pass, written once over a small set of lane operations like the recount's loop.
// The lane work looks at each unit's two bytes apart, 32 units a vector of bytes: it counts the
// units below U+0080 and below U+0800 for the UTF-8 length, and leaves two masks a 64 units:
// the events the layout stops at (CR and surrogates, where the manuscript-paper layout has
// something to decide, and ruby marks, which go to the ruby walk), and the units the grapheme
// count must see. The runs between are laid out in bulk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/decoder_common.h"
#include "core/grapheme_table.inc"
#include "core/grapheme_walker.h"
#include "core/manuscript.h"
#include "core/manuscript_caret.h"
#include "core/ruby_walker.h"
#include "core/utf16.h"
#include "core/width.h"

namespace core::detail {

// Index of the lowest set bit; bits must not be 0. One instruction where the compiler has one:
// the two halves' test is a branch the events of a text would mispredict.
inline unsigned LowestSetBit64(std::uint64_t bits) {
#if defined(__GNUC__) || defined(__clang__)
  return static_cast<unsigned>(__builtin_ctzll(bits));
#elif defined(_MSC_VER) && defined(_M_X64)
  unsigned long index = 0;
  _BitScanForward64(&index, bits);
  return static_cast<unsigned>(index);
#else
  const auto low = static_cast<std::uint32_t>(bits);
  return low != 0 ? LowestSetBit(low) : 32 + LowestSetBit(static_cast<std::uint32_t>(bits >> 32));
#endif
}

struct FigureScan {
  const char16_t* p = nullptr;
  std::size_t size = 0;
  ManuscriptLayout layout;
  std::size_t laidOut = 0;  // units before this one are laid out
  std::uint64_t pairedUnits = 0;
  std::uint64_t ascii = 0;      // below U+0080
  std::uint64_t below800 = 0;   // below U+0800
  std::int64_t unitHalves = 0;  // WidthHalvesOf each unit, summed; only with `graphemes`
  RubyWalker<RubyTally>* ruby = nullptr;  // is handed each ruby mark, if wanted
  GraphemeTally* graphemes = nullptr;     // is handed the units it must see, if wanted
  ManuscriptIndex* index = nullptr;  // where the layout stood, every kCheckpointUnits, if wanted
  std::size_t nextCheckpoint = static_cast<std::size_t>(-1);

  // The vector loop's blocks; at each block's end the running sums go into the index.
  static constexpr std::size_t kBlockUnits = ManuscriptIndex::kSumUnits;
  void EndBlock(std::size_t end) {
    if (index != nullptr) index->AddSums(end, UnitSums{ascii, below800, pairedUnits, static_cast<std::uint64_t>(unitHalves)});
  }

  std::size_t nextRubyPoint = static_cast<std::size_t>(-1);

  void StartIndex(ManuscriptIndex* wanted) {
    index = wanted;
    if (index == nullptr) return;
    index->Add(0, layout.Now());
    nextCheckpoint = ManuscriptIndex::kCheckpointUnits;
    if (ruby != nullptr) {
      index->AddRubyPoint(0, ruby->Tally().removed);
      nextRubyPoint = ManuscriptIndex::kSumUnits;
    }
  }

  // Lays out the run laidOut..k; k is a character boundary.
  void LayOutTo(std::size_t k) {
    while (nextCheckpoint <= k) {  // rare: only with an index, every few thousand units
      layout.PlaceRun(p + laidOut, nextCheckpoint - laidOut);
      laidOut = nextCheckpoint;
      Checkpoint();
    }
    layout.PlaceRun(p + laidOut, k - laidOut);
    laidOut = k;
  }
  // After a CR LF or a pair that passed the checkpoint's place.
  void CheckpointAfterEvent() {
    if (laidOut >= nextCheckpoint) Checkpoint();
  }
  void Checkpoint() {
    index->Add(laidOut, layout.Now());
    nextCheckpoint = laidOut + ManuscriptIndex::kCheckpointUnits;
  }

  // p[k] may be a CR, a high surrogate or a ruby mark (others come too), met in order.
  void Event(std::size_t k) {
    const char16_t u = p[k];
    if (u == u'\r') {
      if (k + 1 < size && p[k + 1] == u'\n') {
        LayOutTo(k);
        layout.StartParagraph();
        laidOut = k + 2;
        CheckpointAfterEvent();
        // Every mark before the break has been walked, and no walk reads past it.
        if (laidOut >= nextRubyPoint) {
          index->AddRubyPoint(laidOut, ruby->Tally().removed);
          nextRubyPoint = laidOut + ManuscriptIndex::kSumUnits;
        }
      }
    } else if (IsSurrogate(u)) {
      if (k < laidOut) return;  // the low half of a pair already laid out
      if (IsHighSurrogate(u) && k + 1 < size && IsLowSurrogate(p[k + 1])) {
        LayOutTo(k);
        layout.Place();
        laidOut = k + 2;
        pairedUnits += 2;
        CheckpointAfterEvent();
      }
    } else if (ruby != nullptr && IsRubyMark(u)) {
      ruby->AtMark(k);
    }
    // A lone CR or a lone surrogate is one character of the run, a ruby mark too.
  }

  void ScalarRange(std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      const char16_t u = p[k];
      ascii += u < 0x80;
      below800 += u < 0x800;
      if (u == u'\r' || IsHighSurrogate(u) || IsRubyMark(u)) Event(k);
      if (graphemes != nullptr) {
        unitHalves += WidthHalvesOf(u);
        graphemes->At(k);
      }
    }
  }

  void Finish() { LayOutTo(size); }
};

// What the lane work leaves of one block.
struct FigureMasks {
  static constexpr std::size_t kStep = 64;  // units a mask, a bit a unit
  std::uint64_t events[FigureScan::kBlockUnits / kStep];   // CR, ruby marks, what is not plain
  std::uint64_t unplain[FigureScan::kBlockUnits / kStep];  // what the grapheme count must see
  std::uint64_t anyUnplain = 0;  // the masks' union: Japanese text mostly has none
  std::uint64_t ascii = 0;
  std::uint64_t below800 = 0;
  std::uint64_t plain = 0;      // units not in `unplain`
  std::uint64_t halfKana = 0;   // U+FF61-U+FF9D, all plain
};

// The units whose tests below pass them over as plain for the grapheme count must lie in the
// plain ranges, whatever table the generator made.
constexpr bool InGraphemePlainRanges(char16_t first, char16_t end) {
  for (const GraphemePlainRange& range : kGraphemePlainRanges) {
    if (range.first <= first && end <= range.end) return true;
  }
  return false;
}
static_assert(InGraphemePlainRanges(0x0000, 0x0080) && InGraphemePlainRanges(0x3000, 0x302A) &&
                  InGraphemePlainRanges(0x3041, 0x3097) && InGraphemePlainRanges(0x309B, 0x3100) &&
                  InGraphemePlainRanges(0x4E00, 0xA000) && InGraphemePlainRanges(0xFF01, 0xFF9E),
              "the details pass passes over units the grapheme rules may join");

// The plain units' widths are not looked up: ASCII and U+FF61-U+FF9D are 1, the rest 2.
constexpr bool WidthsAre(char16_t first, char16_t end, int halves) {
  for (char32_t u = first; u < end; ++u) {
    if (WidthHalvesOf(u) != halves) return false;
  }
  return true;
}
static_assert(WidthsAre(0x0000, 0x0080, 1) && WidthsAre(0x3000, 0x302A, 2) && WidthsAre(0x3041, 0x3097, 2) &&
                  WidthsAre(0x309B, 0x3100, 2) && WidthsAre(0x4E00, 0xA000, 2) && WidthsAre(0xFF01, 0xFF61, 2) &&
                  WidthsAre(0xFF61, 0xFF9E, 1),
              "the details pass takes a plain unit's width from its range");

// The byte values the lane work compares with, a vector of 64 each (narrower sets read the front).
// Defined in text_details.cpp and only declared here, as the grapheme scan's are: given the
// values, GCC builds the vectors again from immediates at every step, for want of registers.
struct FigureByteChecks {
  // x < end, unsigned, is (x - 128) < (end - 128) signed; first <= x < end is
  // (x - first - 128) < (end - first - 128).
  enum : std::size_t {
    kBias,  // 128
    kPage30,
    kCr,
    kBar,
    kOpen,
    kWideBar,
    kBelow08,      // page below 08: the unit is below U+0800
    kFormsFirst,   // places 01-9D of page FF: full-width forms and half-width katakana
    kFormsLimit,
    kKanaFirst,    // places 61-9D of page FF: half-width katakana
    kKanaLimit,
    kMarksFirst,   // places 2A-40 of page 30: combining marks, and what is not wide
    kMarksLimit,
    kVoicedFirst,  // places 97-9A of page 30: combining voiced marks, and what is not wide
    kVoicedLimit,
    kKanjiFirst,   // pages 4E-9F
    kKanjiLimit,
    kMarkLows,     // by a page's high nibble, the low byte of its ruby mark
    kCount
  };
  alignas(64) unsigned char v[kCount][64] = {};
  constexpr FigureByteChecks() {
    Set(kBias, 128);
    Set(kPage30, 0x30);
    Set(kCr, 0x0D);
    Set(kBar, 0x7C);
    Set(kOpen, 0x0A);
    Set(kWideBar, 0x5C);
    Set(kBelow08, 0x08 - 128);
    SetRange(kFormsFirst, 0x01, 0x9E);
    SetRange(kKanaFirst, 0x61, 0x9E);
    SetRange(kMarksFirst, 0x2A, 0x41);
    SetRange(kVoicedFirst, 0x97, 0x9B);
    SetRange(kKanjiFirst, 0x4E, 0xA0);
    // | in 00-0F, << in 30-3F, the wide | in F0-FF; elsewhere a value as rare as any.
    Set(kMarkLows, 0xFF);
    for (std::size_t half = 0; half < 64; half += 16) {
      v[kMarkLows][half + 0x0] = 0x7C;
      v[kMarkLows][half + 0x3] = 0x0A;
      v[kMarkLows][half + 0xF] = 0x5C;
    }
  }

 private:
  constexpr void Set(std::size_t at, int value) {
    for (unsigned char& b : v[at]) b = static_cast<unsigned char>(value & 0xFF);
  }
  constexpr void SetRange(std::size_t first, int from, int end) {
    Set(first, from + 128);
    Set(first + 1, end - from - 128);
  }
};
extern const FigureByteChecks kFigureByteChecks;

// Ops provides: V, kLanes (8 or 16), Load, LoadBytes, And, Or, AndNot, Set1Bytes, CmpEqBytes,
// CmpGtBytes (signed), SubBytes, SumBytes, HighBytes16, LowBytes16, PackBytes, PackedMaskAsIs
// and PackedInOrder.
// Fills `masks` for p[0, units), units a multiple of kStep and at most a block.
//
// Each unit is tested by its high byte H and low byte L: a page of 256 code points and the place
// in it. Japanese text lives in a few pages (ASCII, kana and punctuation, kanji, the full-width
// forms), so the tests are few and each covers 32 units. What the grapheme count is sure to
// find plain, and whose width each range gives: ASCII; page 30 but 2A-40 and 97-9A (combining
// marks, and the few that are not wide); pages 4E-9F (kanji); FF01-FF9D. Anything else goes to
// the grapheme tally, which looks it up, and to the events.
template <typename Ops>
void ScanFigureBlock(const char16_t* p, std::size_t units, FigureMasks& masks) {
  using V = typename Ops::V;
  using C = FigureByteChecks;
  constexpr std::size_t kUnitsPerVector = 2 * Ops::kLanes;  // a vector of bytes
  constexpr std::size_t kVectorsPerStep = FigureMasks::kStep / kUnitsPerVector;
  // The byte counters are summed before any could pass 255.
  constexpr std::size_t kFlushUnits = 2048;
  static_assert(kFlushUnits / kUnitsPerVector <= 255 && FigureScan::kBlockUnits % kFlushUnits == 0, "byte counters");
  auto check = [](std::size_t which) { return Ops::LoadBytes(kFigureByteChecks.v[which]); };
  auto below = [&](V x, std::size_t end) { return Ops::CmpGtBytes(check(end), Ops::SubBytes(x, check(C::kBias))); };
  auto inRange = [&](V x, std::size_t first) {
    return Ops::CmpGtBytes(check(first + 1), Ops::SubBytes(x, check(first)));
  };
  const V zero = Ops::Set1Bytes(0);
  const V allOnes = Ops::Set1Bytes(-1);
  V ascii = zero;
  V below800 = zero;
  V plainCount = zero;
  V halfKana = zero;
  masks.ascii = 0;
  masks.below800 = 0;
  masks.plain = 0;
  masks.halfKana = 0;
  masks.anyUnplain = 0;
  std::size_t step = 0;
  for (std::size_t i = 0; i < units; i += FigureMasks::kStep, ++step) {
    std::uint64_t events = 0;
    std::uint64_t plain = 0;
    for (std::size_t k = 0; k < kVectorsPerStep; ++k) {
      const char16_t* at = p + i + k * kUnitsPerVector;
      const V a = Ops::Load(at);
      const V b = Ops::Load(at + Ops::kLanes);
      const V high = Ops::PackBytes(Ops::HighBytes16(a), Ops::HighBytes16(b));
      const V low = Ops::PackBytes(Ops::LowBytes16(a), Ops::LowBytes16(b));
      const V page00 = Ops::CmpEqBytes(high, zero);
      const V page30 = Ops::CmpEqBytes(high, check(C::kPage30));
      const V pageFF = Ops::CmpEqBytes(high, allOnes);
      const V asciiLanes = Ops::And(page00, Ops::CmpGtBytes(low, allOnes));
      ascii = Ops::SubBytes(ascii, asciiLanes);
      below800 = Ops::SubBytes(below800, below(high, C::kBelow08));
      const V cr = Ops::And(page00, Ops::CmpEqBytes(low, check(C::kCr)));
      V marks;
      if constexpr (Ops::kShufflesBytes) {
        // The mark's low byte looked up by the page's high nibble: the few other units of those
        // sixteen pages with that low byte come to Event too, which looks closer.
        marks = Ops::CmpEqBytes(low, Ops::ShuffleBytes(check(C::kMarkLows), Ops::HighNibbles(high)));
      } else {
        marks = Ops::Or(Ops::Or(Ops::And(page00, Ops::CmpEqBytes(low, check(C::kBar))),
                                Ops::And(page30, Ops::CmpEqBytes(low, check(C::kOpen)))),
                        Ops::And(pageFF, Ops::CmpEqBytes(low, check(C::kWideBar))));
      }
      const V marks30 = Ops::Or(inRange(low, C::kMarksFirst), inRange(low, C::kVoicedFirst));
      const V plainLanes = Ops::Or(Ops::Or(asciiLanes, Ops::AndNot(marks30, page30)),
                                   Ops::Or(inRange(high, C::kKanjiFirst), Ops::And(pageFF, inRange(low, C::kFormsFirst))));
      plainCount = Ops::SubBytes(plainCount, plainLanes);
      halfKana = Ops::SubBytes(halfKana, Ops::And(pageFF, inRange(low, C::kKanaFirst)));
      const unsigned shift = static_cast<unsigned>(k * kUnitsPerVector);
      events |= static_cast<std::uint64_t>(Ops::PackedMaskAsIs(Ops::Or(cr, marks))) << shift;
      plain |= static_cast<std::uint64_t>(Ops::PackedMaskAsIs(plainLanes)) << shift;
    }
    events = Ops::PackedInOrder(events);
    plain = Ops::PackedInOrder(plain);
    // Surrogates are never plain: the layout finds its pairs among the grapheme count's units.
    masks.events[step] = events | ~plain;
    masks.unplain[step] = ~plain;
    masks.anyUnplain |= ~plain;
    if ((i + FigureMasks::kStep) % kFlushUnits == 0 || i + FigureMasks::kStep == units) {
      masks.ascii += Ops::SumBytes(ascii);
      masks.below800 += Ops::SumBytes(below800);
      masks.plain += Ops::SumBytes(plainCount);
      masks.halfKana += Ops::SumBytes(halfKana);
      ascii = zero;
      below800 = zero;
      plainCount = zero;
      halfKana = zero;
    }
  }
}

// The AVX2 loop, built in its own file with AVX2 enabled where COUNTORA_AVX2_KERNELS; call it
// only where the processor runs Kernel::Avx2.
void ScanFigureBlockAvx2(const char16_t* p, std::size_t units, FigureMasks& masks);
// The same with AVX-512 (F and BW), only where the processor runs Kernel::Avx512.
void ScanFigureBlockAvx512(const char16_t* p, std::size_t units, FigureMasks& masks);

}  // namespace core::detail
