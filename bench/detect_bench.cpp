// Encoding detection on 1 KB and on 1 GB of Shift_JIS text: it scans only the first 1000
// bytes, so both cost the same. Prints both times and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/encoding_detect.h"

namespace {

// Shift_JIS prose ("日本語の文章、" and ASCII) repeated to the size asked for.
std::string MakeShiftJisText(std::size_t size) {
  const std::string piece = "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD\x81\x41 text 123\r\n";
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = piece[i % piece.size()];
  return text;
}

const std::string& Buffer(std::size_t size) {
  static std::map<std::size_t, std::string> buffers;
  auto found = buffers.find(size);
  if (found == buffers.end()) found = buffers.emplace(size, MakeShiftJisText(size)).first;
  return found->second;
}

constexpr std::size_t kOneKb = std::size_t{1} << 10;
constexpr std::size_t kOneGb = std::size_t{1} << 30;

void DetectEncoding(benchmark::State& state) {
  const std::string& bytes = Buffer(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::string code = core::fDetectEncoding(bytes);
    benchmark::DoNotOptimize(code);
  }
  state.SetLabel(core::fDetectEncoding(bytes));
}
BENCHMARK(DetectEncoding)->Arg(kOneKb)->Arg(kOneGb)->Unit(benchmark::kNanosecond);

// The console report, and at the end the time per detection of each size and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        nanoseconds_[run.benchmark_name()] =
            run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      }
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto small = nanoseconds_.find("DetectEncoding/1024");
    const auto large = nanoseconds_.find("DetectEncoding/1073741824");
    if (small == nanoseconds_.end() || large == nanoseconds_.end()) return;
    std::printf("detection on 1 KB: %.0f ns, on 1 GB: %.0f ns, 1 GB / 1 KB = %.2f\n",
                small->second, large->second, large->second / small->second);
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
