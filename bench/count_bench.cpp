// The recount on a 16,777,216-unit mixed Japanese text, against two anchors measured in the
// same run: a plain read of the same buffer (the memory limit) and getting the byte count by
// converting the text to CP932 with glibc iconv (what a user would otherwise do).
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "bench/mixed_text.h"
#include "core/text_stats.h"

namespace {

constexpr std::size_t kUnits = 16777216;

const std::u16string& MixedText() {
  static const std::u16string text = bench_support::MakeMixedText(kUnits, /*missingChars=*/false);
  return text;
}

void SetBytes(benchmark::State& state) { bench_support::SetUnitBytes(state, kUnits); }

void BM_CountText(benchmark::State& state) {
  const auto& text = MixedText();
  for (auto _ : state) {
    core::TextStats s = core::CountText(text);
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state);
}

void BM_CountTextScalar(benchmark::State& state) {
  const auto& text = MixedText();
  for (auto _ : state) {
    core::TextStats s = core::CountTextScalar(text);
    benchmark::DoNotOptimize(s);
  }
  SetBytes(state);
}

// Anchor (a): a sum over every unit, the fastest any pass over the buffer can be.
void BM_PlainRead(benchmark::State& state) { bench_support::PlainRead(state, MixedText()); }

// Anchor (b): the byte count by converting to CP932 with iconv.
void BM_IconvCp932ByteCount(benchmark::State& state) {
  const auto& text = MixedText();
  iconv_t cd = iconv_open("CP932", "UTF-16LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    state.SkipWithError("iconv CP932 not available");
    return;
  }
  std::vector<char> out(1 << 20);
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    std::size_t inLeft = text.size() * 2;
    std::size_t bytes = 0;
    while (inLeft > 0) {
      char* o = out.data();
      std::size_t outLeft = out.size();
      const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
      bytes += out.size() - outLeft;
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
        state.SkipWithError("iconv failed");
        break;
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
  iconv_close(cd);
  SetBytes(state);
}

BENCHMARK(BM_CountText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountTextScalar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IconvCp932ByteCount)->Unit(benchmark::kMillisecond)->Iterations(10);

// The ratios of the recount to the two anchors, after the table.
void PrintRatios(const bench_support::TimesReporter& times) {
  const double count = times.Seconds("BM_CountText");
  const double plain = times.Seconds("BM_PlainRead");
  const double iconv = times.Seconds("BM_IconvCp932ByteCount");
  if (count <= 0) return;
  std::printf("recount: %.2f GB/s of UTF-16 input\n", kUnits * 2 / count / 1e9);
  if (plain > 0) std::printf("recount vs plain read: %.0f %% of its speed (goal >= 60 %%)\n", 100 * plain / count);
  if (iconv > 0) std::printf("recount vs iconv CP932: %.1fx faster (goal >= 40x)\n", iconv / count);
}

}  // namespace

int main(int argc, char** argv) { return bench_support::RunBenchmarks(argc, argv, PrintRatios); }
