// The details window's work on a 1,000,000-unit Japanese text with two characters code page
// 932 cannot hold, against a plain read of the same buffer and the recount, measured in the
// same run: the figures of both columns (the whole text and a selection of half of it), the
// visible-character count on its own and the list of characters a Shift_JIS save would lose.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/mixed_text.h"
#include "core/grapheme_count.h"
#include "core/missing_chars.h"
#include "core/ruby_notation.h"
#include "core/text_details.h"
#include "core/text_stats.h"

namespace {

constexpr std::size_t kUnits = 1000000;

const std::u16string& MixedText() {
  static const std::u16string text = bench_support::MakeMixedText(kUnits, /*missingChars=*/true);
  return text;
}

std::u16string_view Selection() { return std::u16string_view(MixedText()).substr(kUnits / 4, kUnits / 2); }

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kUnits * 2);
}

void BM_PlainRead(benchmark::State& state) {
  const auto& text = MixedText();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (char16_t u : text) sum += u;
    benchmark::DoNotOptimize(sum);
  }
  SetBytes(state);
}

void BM_Recount(benchmark::State& state) {
  const auto& text = MixedText();
  for (auto _ : state) {
    core::TextStats s = core::CountText(text);
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state);
}

void BM_WholeFigures(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  for (auto _ : state) {
    core::TextFigures whole = core::MeasureCountedText(text, counted);
    benchmark::DoNotOptimize(whole);
  }
  SetBytes(state);
}

void BM_SelectionFigures(benchmark::State& state) {
  for (auto _ : state) {
    core::TextFigures selected = core::MeasureText(Selection());
    benchmark::DoNotOptimize(selected);
  }
  SetBytes(state);
}

void BM_Ruby(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  for (auto _ : state) {
    core::TextStats s = core::CountWithoutRuby(text, counted);
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state);
}

// Both columns, as the window makes them: the whole text from the recount's figures, which it
// has already, and the selection from scratch.
void BM_DetailFigures(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  for (auto _ : state) {
    core::TextFigures whole = core::MeasureCountedText(text, counted);
    core::TextFigures selected = core::MeasureText(Selection());
    benchmark::DoNotOptimize(whole);
    benchmark::DoNotOptimize(selected);
  }
  SetBytes(state);
}

// The visible-character count of the whole text, from the recount's figures, as the details
// pass takes it.
void BM_Graphemes(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  for (auto _ : state) {
    core::GraphemeCounts g = core::CountGraphemes(text, counted);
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

void BM_MissingChars(benchmark::State& state) {
  const auto& text = MixedText();
  for (auto _ : state) {
    core::MissingChars m = core::FindMissingChars(text);
    benchmark::DoNotOptimize(m);
  }
  SetBytes(state);
}

// Everything the window computes after a change of the text.
void BM_AllDetails(benchmark::State& state) {
  const auto& text = MixedText();
  const core::TextStats counted = core::CountText(text);
  for (auto _ : state) {
    core::TextFigures whole = core::MeasureCountedText(text, counted);
    core::TextFigures selected = core::MeasureText(Selection());
    core::MissingChars m = core::FindMissingChars(text);
    benchmark::DoNotOptimize(whole);
    benchmark::DoNotOptimize(selected);
    benchmark::DoNotOptimize(m);
  }
  SetBytes(state);
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Recount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetailFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Graphemes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphemesScalar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphemesOfEmoji)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ruby)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissingChars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllDetails)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      const double seconds = run.GetAdjustedRealTime() / 1e6;  // microseconds
      const std::string& name = run.run_name.function_name;
      if (name == "BM_PlainRead") plain_ = seconds;
      if (name == "BM_Recount") recount_ = seconds;
      if (name == "BM_DetailFigures") figures_ = seconds;
      if (name == "BM_Graphemes") graphemes_ = seconds;
      if (name == "BM_GraphemesScalar") graphemesScalar_ = seconds;
      if (name == "BM_GraphemesOfEmoji") graphemesEmoji_ = seconds;
      if (name == "BM_MissingChars") list_ = seconds;
      if (name == "BM_AllDetails") all_ = seconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto gbps = [](double s) { return s > 0 ? kUnits * 2 / s / 1e9 : 0.0; };
    std::printf("plain read %.2f GB/s, recount %.2f GB/s (%.2fx the plain read's time)\n",
                gbps(plain_), gbps(recount_), plain_ > 0 ? recount_ / plain_ : 0.0);
    if (recount_ > 0) {
      std::printf("figures of both columns: %.2f GB/s, %.2fx the recount's time (goal <= 2x)\n",
                  gbps(figures_), figures_ / recount_);
      std::printf("visible characters (grapheme clusters) of the whole text: %.2f GB/s, %.2fx the recount's time\n",
                  gbps(graphemes_), graphemes_ / recount_);
      std::printf("  the same walked without the vector scan: %.2fx the recount's time\n", graphemesScalar_ / recount_);
      std::printf("  a text of emoji sequences and combining marks: %.2fx the recount's time\n",
                  graphemesEmoji_ / recount_);
      std::printf("list of characters not in CP932: %.2f GB/s, %.2fx the recount's time (goal <= 4x)\n",
                  gbps(list_), list_ / recount_);
      std::printf("all details: %.2f GB/s, %.2fx the recount's time\n", gbps(all_), all_ / recount_);
    }
  }

 private:
  double plain_ = 0, recount_ = 0, figures_ = 0, graphemes_ = 0, graphemesScalar_ = 0, graphemesEmoji_ = 0, list_ = 0, all_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
