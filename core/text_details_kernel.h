// The details pass, written once over a small set of lane operations like the recount's loop:
// it counts the units below U+0080 and below U+0800 for the UTF-8 length, and stops only at
// CR and surrogates, where the manuscript-paper layout has something to decide, and at ruby
// marks, which it hands to the ruby walk; the runs between are laid out in bulk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/decoder_common.h"
#include "core/manuscript.h"
#include "core/manuscript_caret.h"
#include "core/ruby_walker.h"

namespace core::detail {

// Index of the lowest set bit; bits must not be 0.
inline unsigned LowestSetBit64(std::uint64_t bits) {
  const auto low = static_cast<std::uint32_t>(bits);
  return low != 0 ? LowestSetBit(low) : 32 + LowestSetBit(static_cast<std::uint32_t>(bits >> 32));
}

inline bool IsHighSurrogate(char16_t u) { return (u & 0xFC00) == 0xD800; }
inline bool IsLowSurrogate(char16_t u) { return (u & 0xFC00) == 0xDC00; }

struct FigureScan {
  const char16_t* p = nullptr;
  std::size_t size = 0;
  ManuscriptLayout layout;
  std::size_t laidOut = 0;  // units before this one are laid out
  std::uint64_t pairedUnits = 0;
  std::uint64_t ascii = 0;      // below U+0080
  std::uint64_t below800 = 0;   // below U+0800
  RubyWalker<RubyTally>* ruby = nullptr;  // is handed each ruby mark, if wanted
  ManuscriptIndex* index = nullptr;  // where the layout stood, every kCheckpointUnits, if wanted
  std::size_t nextCheckpoint = static_cast<std::size_t>(-1);

  // The vector loop's blocks; at each block's end the running sums go into the index.
  static constexpr std::size_t kBlockUnits = ManuscriptIndex::kSumUnits;
  void EndBlock(std::size_t end) {
    if (index != nullptr) index->AddSums(end, UnitSums{ascii, below800, pairedUnits});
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

  // p[k] is a CR or a surrogate, met in order.
  // p[k] is a CR, a surrogate or a ruby mark, met in order.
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
    } else if ((u & 0xF800) == 0xD800) {
      if (k < laidOut) return;  // the low half of a pair already laid out
      if (IsHighSurrogate(u) && k + 1 < size && IsLowSurrogate(p[k + 1])) {
        LayOutTo(k);
        layout.Place();
        laidOut = k + 2;
        pairedUnits += 2;
        CheckpointAfterEvent();
      }
    } else if (ruby != nullptr) {
      ruby->AtMark(k);
    }
    // A lone CR or a lone surrogate is one character of the run, a ruby mark too.
  }

  void ScalarRange(std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      const char16_t u = p[k];
      ascii += u < 0x80;
      below800 += u < 0x800;
      if (u == u'\r' || (u & 0xF800) == 0xD800 || IsRubyMark(u)) Event(k);
    }
  }

  void Finish() { LayOutTo(size); }
};

// Ops provides: V, kLanes (8 or 16), Load, Set1(short), Zero, CmpEq, And, Or, Sub, Sum (lanes
// below 32768 each) and PackMask (one bit a 16-bit lane of two vectors). Scans p[0, end) and
// returns end.
//
// A block of kBlockUnits at a time, in two halves: the lane work alone, which keeps its
// counters in registers and leaves one event mask per step, then the events of those masks in
// order. Mixed, the calls into the layout pushed the counters out to memory at every step.
template <typename Ops>
std::size_t ScanFiguresVector(FigureScan& scan) {
  using V = typename Ops::V;
  constexpr std::size_t kLanes = Ops::kLanes;
  // 64 units a step, their events in one 64-bit mask, a bit a unit.
  constexpr std::size_t kStep = 64;
  constexpr std::size_t kPairsPerStep = kStep / (2 * kLanes);
  constexpr std::size_t kBlock = FigureScan::kBlockUnits;
  static_assert(kBlock % kStep == 0 && kBlock / kLanes < 32768, "lane counters stay below 32768");
  const std::size_t vectorEnd = (scan.size / kStep) * kStep;
  const V zero = Ops::Zero();
  const V asciiMask = Ops::Set1(static_cast<short>(0xFF80));
  const V mask800 = Ops::Set1(static_cast<short>(0xF800));
  const V surrogate = Ops::Set1(static_cast<short>(0xD800));
  const V cr = Ops::Set1(0x0D);
  const V open = Ops::Set1(static_cast<short>(kRubyOpen));
  const V bar = Ops::Set1(u'|');
  const V wideBar = Ops::Set1(static_cast<short>(0xFF5C));
  std::uint64_t masks[kBlock / kStep];
  std::size_t i = 0;
  while (i < vectorEnd) {
    const std::size_t blockStart = i;
    const std::size_t blockEnd = vectorEnd - i > kBlock ? i + kBlock : vectorEnd;
    V ascii = zero;
    V below800 = zero;
    // The events of one vector: line breaks, surrogates and ruby marks; counts on the way.
    auto events = [&](const char16_t* at) {
      const V v = Ops::Load(at);
      const V high5 = Ops::And(v, mask800);
      ascii = Ops::Sub(ascii, Ops::CmpEq(Ops::And(v, asciiMask), zero));
      below800 = Ops::Sub(below800, Ops::CmpEq(high5, zero));
      const V layoutEvents = Ops::Or(Ops::CmpEq(v, cr), Ops::CmpEq(high5, surrogate));
      const V rubyMarks = Ops::Or(Ops::CmpEq(v, open), Ops::Or(Ops::CmpEq(v, bar), Ops::CmpEq(v, wideBar)));
      return Ops::Or(layoutEvents, rubyMarks);
    };
    std::size_t step = 0;
    for (; i < blockEnd; i += kStep, ++step) {
      std::uint64_t found = 0;
      for (std::size_t k = 0; k < kPairsPerStep; ++k) {
        const char16_t* at = scan.p + i + 2 * k * kLanes;
        found |= static_cast<std::uint64_t>(Ops::PackMask(events(at), events(at + kLanes))) << (2 * k * kLanes);
      }
      masks[step] = found;
    }
    scan.ascii += Ops::Sum(ascii);
    scan.below800 += Ops::Sum(below800);
    for (std::size_t k = 0; k < step; ++k) {
      for (std::uint64_t found = masks[k]; found != 0; found &= found - 1) {
        scan.Event(blockStart + k * kStep + LowestSetBit64(found));
      }
    }
    scan.EndBlock(blockEnd);
  }
  return vectorEnd;
}

// The AVX2 loop, built in its own file with AVX2 enabled where COUNTORA_AVX2_KERNELS; call it
// only where the processor runs Kernel::Avx2.
std::size_t ScanFiguresAvx2(FigureScan& scan);

}  // namespace core::detail
