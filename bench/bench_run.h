// What the core benchmarks share around their own measures: the bytes each pass reads, the
// plain read of the buffer they are measured against, and a reporter that keeps each
// benchmark's time for the ratios printed after the table.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench_support {

// A pass over `units` UTF-16 units reads twice as many bytes.
inline void SetUnitBytes(benchmark::State& state, std::size_t units) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(units) * 2);
}

// The anchor every pass is held to: a sum over every unit, the fastest a pass over the buffer can be.
inline void PlainRead(benchmark::State& state, const std::u16string& text) {
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (char16_t u : text) sum += u;
    benchmark::DoNotOptimize(sum);
  }
  SetUnitBytes(state, text.size());
}

// Keeps each benchmark's real time in seconds, then prints what `summary` makes of them. With
// --benchmark_repetitions the times are the medians, which a busy machine moves least; a single
// run is taken as it is.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  using Summary = std::function<void(const TimesReporter&)>;
  explicit TimesReporter(Summary summary) : summary_(std::move(summary)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      const std::string& name = run.run_name.function_name;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration ? hasMedian_.count(name) == 0 : median) {
        seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
      if (median) hasMedian_.insert(name);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    summary_(*this);
  }
  // 0 for a benchmark that did not run.
  [[nodiscard]] double Seconds(const std::string& name) const {
    const auto found = seconds_.find(name);
    return found == seconds_.end() ? 0.0 : found->second;
  }

 private:
  Summary summary_;
  std::map<std::string, double> seconds_;
  std::set<std::string> hasMedian_;
};

// The benchmarks' main: the registered ones run with `summary` after the table.
inline int RunBenchmarks(int argc, char** argv, TimesReporter::Summary summary) {
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter(std::move(summary));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
