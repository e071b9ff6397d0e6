// The byte count (what countora-cli does with a file) on each runnable kernel, in memory, so
// that the loops are timed without the page cache: the mixed Japanese text of the other core
// benchmarks as UTF-8 and as UTF-16LE, and a text of half-width katakana in UTF-8 (an EF
// sequence for every character). A plain sum of the same bytes is the anchor.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "bench/mixed_text.h"
#include "core/byte_count.h"
#include "core/decode.h"
#include "core/simd.h"

namespace {

constexpr std::size_t kUnits = 16777216;

struct Input {
  const char* name;
  core::Encoding encoding;
  std::string bytes;
};

std::string Utf16LeOf(const std::u16string& text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t u : text) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

// Words of 2-8 half-width katakana between spaces, in lines ending in CR LF.
std::u16string KatakanaText(std::size_t units) {
  std::mt19937 rng(2027);
  std::uniform_int_distribution<int> kana(0xFF66, 0xFF9F), word(2, 8), words(3, 10);
  std::u16string t;
  while (t.size() < units) {
    for (int w = words(rng); w > 0; --w) {
      for (int n = word(rng); n > 0; --n) t += static_cast<char16_t>(kana(rng));
      t += u' ';
    }
    t += u"\r\n";
  }
  return t;
}

const std::vector<Input>& Inputs() {
  static const std::vector<Input> inputs = [] {
    const std::u16string mixed = bench_support::MakeMixedText(kUnits, /*missingChars=*/false);
    return std::vector<Input>{
        {"Utf8Mixed", core::Encoding::Utf8, core::EncodeUtf8(mixed)},
        {"Utf8HalfWidthKatakana", core::Encoding::Utf8, core::EncodeUtf8(KatakanaText(kUnits))},
        {"Utf16LeMixed", core::Encoding::Utf16Le, Utf16LeOf(mixed)},
    };
  }();
  return inputs;
}

void BM_CountBytes(benchmark::State& state, std::size_t input, core::Kernel kernel) {
  const Input& in = Inputs()[input];
  for (auto _ : state) {
    const core::TextStats s = core::CountBytes(in.encoding, in.bytes, kernel);
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.bytes.size()));
}

void BM_PlainRead(benchmark::State& state, std::size_t input) {
  const Input& in = Inputs()[input];
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (char c : in.bytes) sum += static_cast<unsigned char>(c);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  for (std::size_t i = 0; i < Inputs().size(); ++i) {
    const std::string name = Inputs()[i].name;
    benchmark::RegisterBenchmark(("PlainRead/" + name).c_str(), BM_PlainRead, i)->Unit(benchmark::kMillisecond);
    for (core::Kernel kernel : core::RunnableKernels()) {
      benchmark::RegisterBenchmark(("CountBytes/" + name + "/" + core::KernelName(kernel)).c_str(), BM_CountBytes, i,
                                   kernel)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
