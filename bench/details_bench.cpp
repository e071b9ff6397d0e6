// The details window's work on a 1,000,000-unit Japanese text with two characters code page
// 932 cannot hold, against a plain read of the same buffer and the recount, measured in the
// same run: the whole text's figures, a selection of half of it (taken from the whole text's
// pass, and measured on its own as before), the list of characters a Shift_JIS save would
// lose, the count without ruby notation and the visible characters on their own, and a caret
// move that changes no text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/bench_run.h"
#include "bench/mixed_text.h"
#include "core/grapheme_count.h"
#include "core/manuscript_caret.h"
#include "core/missing_chars.h"
#include "core/ruby_notation.h"
#include "core/text_details.h"
#include "core/text_stats.h"
#include "core/width.h"

namespace {

constexpr std::size_t kUnits = 1000000;
constexpr std::size_t kFrom = kUnits / 4;
constexpr std::size_t kTo = kFrom + kUnits / 2;

const std::u16string& MixedText() {
  static const std::u16string text = bench_support::MakeMixedText(kUnits, /*missingChars=*/true);
  return text;
}

std::u16string_view Selection() { return std::u16string_view(MixedText()).substr(kFrom, kTo - kFrom); }

const core::ManuscriptIndex& WholeIndex() {
  static const core::ManuscriptIndex index = [] {
    core::ManuscriptIndex built;
    (void)core::MeasureCountedText(MixedText(), core::CountText(MixedText()), core::ManuscriptFormat{}, &built);
    return built;
  }();
  return index;
}

void SetBytes(benchmark::State& state) { bench_support::SetUnitBytes(state, kUnits); }

void BM_PlainRead(benchmark::State& state) { bench_support::PlainRead(state, MixedText()); }

void BM_Recount(benchmark::State& state) {
  const auto& text = MixedText();
  for (auto _ : state) {
    core::TextStats s = core::CountText(text);
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state);
}

// The whole text's column from the recount's figures, which the window has already, leaving the
// index the selection and the caret use.
void BM_WholeFigures(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  core::ManuscriptIndex index;
  for (auto _ : state) {
    core::TextFigures whole = core::MeasureCountedText(text, counted, core::ManuscriptFormat{}, &index);
    benchmark::DoNotOptimize(whole);
  }
  SetBytes(state);
}

void BM_SelectionFigures(benchmark::State& state) {
  const auto& index = WholeIndex();
  for (auto _ : state) {
    core::TextFigures selected = core::MeasureSelection(MixedText(), kFrom, kTo, index);
    benchmark::DoNotOptimize(selected);
  }
  SetBytes(state);
}

// The selection as it was measured before: from scratch.
void BM_SelectionOnItsOwn(benchmark::State& state) {
  for (auto _ : state) {
    core::TextFigures selected = core::MeasureText(Selection());
    benchmark::DoNotOptimize(selected);
  }
  SetBytes(state);
}

void BM_MissingChars(benchmark::State& state) {
  const auto& text = MixedText();
  for (auto _ : state) {
    core::MissingChars m = core::FindMissingChars(text);
    benchmark::DoNotOptimize(m);
  }
  SetBytes(state);
}

// Everything the window computes after a typed character: both columns and the list.
void BM_AllDetails(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  core::ManuscriptIndex index;
  for (auto _ : state) {
    core::TextFigures whole = core::MeasureCountedText(text, counted, core::ManuscriptFormat{}, &index);
    core::TextFigures selected = core::MeasureSelection(text, kFrom, kTo, index);
    core::MissingChars m = core::FindMissingChars(text);
    benchmark::DoNotOptimize(whole);
    benchmark::DoNotOptimize(selected);
    benchmark::DoNotOptimize(m);
  }
  SetBytes(state);
}

// The new measures on their own, each as a multiple of the recount.
void BM_RubyOnItsOwn(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  for (auto _ : state) {
    core::TextStats s = core::CountWithoutRuby(text, counted);
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state);
}

// The visible-character count of the whole text on its own, from the recount's figures and
// the units' widths summed, as a selection takes them from the whole pass's index (the whole
// text's pass counts them in its own loop).
void BM_Graphemes(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  const std::int64_t unitHalves = core::detail::SumUnitHalves(text.data(), text.size());
  for (auto _ : state) {
    core::GraphemeCounts g = core::CountGraphemesKnowing(text, counted, unitHalves, core::BestKernel());
    benchmark::DoNotOptimize(g);
  }
  SetBytes(state);
}

// The same without the vector scan: the rules walked at every code point.
void BM_GraphemesScalar(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  for (auto _ : state) {
    core::GraphemeCounts g = core::CountGraphemesWith(text, counted, core::Kernel::Scalar);
    benchmark::DoNotOptimize(g);
  }
  SetBytes(state);
}

// A text of what the scan cannot pass over: emoji sequences, flags, variation selectors and
// combining marks among kana, as pasted from a phone.
void BM_GraphemesOfEmoji(benchmark::State& state) {
  static const std::u16string text = [] {
    const std::u16string piece = u"\U0001F468\u200D\U0001F469\u200D\U0001F466\u304B\u3099\u845B\U000E0100"
                                 u"\U0001F1EF\U0001F1F5\u3042\u3044\U0001F44D\U0001F3FD\r\n";
    std::u16string t;
    while (t.size() < kUnits) t += piece;
    t.resize(kUnits);
    return t;
  }();
  const core::TextStats counted = core::CountText(text);
  for (auto _ : state) {
    core::GraphemeCounts g = core::CountGraphemes(text, counted);
    benchmark::DoNotOptimize(g);
  }
  SetBytes(state);
}

// A caret move: the place of a caret anywhere in the text, from the whole pass's index.
void BM_CaretMove(benchmark::State& state) {
  const auto& index = WholeIndex();
  std::size_t caret = 12345;
  for (auto _ : state) {
    core::CaretPlace place = core::LocateCaret(MixedText(), caret, index);
    benchmark::DoNotOptimize(place);
    caret = (caret + 700001) % kUnits;
  }
}

// The same laid out from the start of the text each time: what the index saves.
void BM_CaretFromTheStart(benchmark::State& state) {
  std::size_t caret = 12345;
  for (auto _ : state) {
    core::CaretPlace place = core::LocateCaret(MixedText(), caret, core::ManuscriptFormat{});
    benchmark::DoNotOptimize(place);
    caret = (caret + 700001) % kUnits;
  }
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Recount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionOnItsOwn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissingChars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllDetails)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubyOnItsOwn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Graphemes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphemesScalar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphemesOfEmoji)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaretMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaretFromTheStart)->Unit(benchmark::kMicrosecond);

// The ratios to the recount, after the table.
void PrintRatios(const bench_support::TimesReporter& times) {
  const double plain = times.Seconds("BM_PlainRead");
  const double recount = times.Seconds("BM_Recount");
  auto gbps = [](double s) { return s > 0 ? kUnits * 2 / s / 1e9 : 0.0; };
  std::printf("plain read %.2f GB/s, recount %.2f GB/s (%.2fx the plain read's time)\n", gbps(plain),
              gbps(recount), plain > 0 ? recount / plain : 0.0);
  if (recount <= 0) return;
  auto ratio = [&](const char* label, const char* name, const char* goal) {
    std::printf("%-44s %8.1f us  %5.2fx the recount's time%s\n", label, times.Seconds(name) * 1e6,
                times.Seconds(name) / recount, goal);
  };
  ratio("whole text's figures:", "BM_WholeFigures", " (goal <= 3x)");
  ratio("selection's figures, from the whole pass:", "BM_SelectionFigures", "");
  ratio("selection's figures, on their own:", "BM_SelectionOnItsOwn", "");
  ratio("list of characters not in CP932:", "BM_MissingChars", " (goal <= 4x)");
  ratio("all details after a typed character:", "BM_AllDetails", "");
  ratio("count without ruby notation, on its own:", "BM_RubyOnItsOwn", "");
  ratio("visible characters (grapheme clusters):", "BM_Graphemes", "");
  ratio("  the same walked without the vector scan:", "BM_GraphemesScalar", "");
  ratio("  a text of emoji sequences and marks:", "BM_GraphemesOfEmoji", "");
  ratio("caret move, from the index:", "BM_CaretMove", "");
  ratio("caret move, laid out from the start:", "BM_CaretFromTheStart", "");
}

}  // namespace

int main(int argc, char** argv) { return bench_support::RunBenchmarks(argc, argv, PrintRatios); }
