// The recount on a 16,777,216-unit mixed Japanese text, against two anchors measured in the
// same run: a plain read of the same buffer (the memory limit) and getting the byte count by
// converting the text to CP932 with glibc iconv (what a user would otherwise do).
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/mixed_text.h"
#include "core/text_stats.h"

namespace {

constexpr std::size_t kUnits = 16777216;

const std::u16string& MixedText() {
  static const std::u16string text = bench_support::MakeMixedText(kUnits, /*missingChars=*/false);
  return text;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kUnits * 2);
}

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
void BM_PlainRead(benchmark::State& state) {
  const auto& text = MixedText();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (char16_t u : text) sum += u;
    benchmark::DoNotOptimize(sum);
  }
  SetBytes(state);
}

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

// Prints the ratios of the recount to the two anchors after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      const double seconds = run.GetAdjustedRealTime() / 1e3;  // milliseconds
      if (run.run_name.function_name == "BM_CountText") count_ = seconds;
      if (run.run_name.function_name == "BM_PlainRead") plain_ = seconds;
      if (run.run_name.function_name == "BM_IconvCp932ByteCount") iconv_ = seconds;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (count_ > 0) {
      const double gbps = kUnits * 2 / count_ / 1e9;
      std::printf("recount: %.2f GB/s of UTF-16 input\n", gbps);
      if (plain_ > 0) std::printf("recount vs plain read: %.0f %% of its speed (goal >= 60 %%)\n", 100 * plain_ / count_);
      if (iconv_ > 0) std::printf("recount vs iconv CP932: %.1fx faster (goal >= 40x)\n", iconv_ / count_);
    }
  }

 private:
  double count_ = 0, plain_ = 0, iconv_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
