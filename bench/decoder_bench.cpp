// Decoder speed on real Japanese prose, against glibc iconv decoding the same bytes to
// UTF-16LE in the same run.
//
// The corpus is the text of Debian's manpages-ja package (apt-get install manpages-ja): its
// pages are decompressed at start-up, the roff request and comment lines are dropped, the
// prose lines that every Japanese encoding can hold are kept, and the result is converted with
// iconv to each encoding and repeated to at least 100 MB in that encoding. Each iteration
// decodes into fresh memory on both sides: the decoders make their std::u16string, iconv
// writes into a new buffer as large as the decoders reserve. A summary with the ratio to iconv
// and the goal of each encoding is printed after the table.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <malloc.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/decode.h"

namespace {

constexpr std::size_t kCorpusBytes = 100'000'000;
constexpr const char* kManPages = "/usr/share/man/ja";

// Converts all of bytes with iconv; false when iconv rejects any of it.
bool Convert(iconv_t cd, std::string_view bytes, std::string& out) {
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.resize(bytes.size() * 4 + 64);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  if (::iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return false;
  if (::iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
    return false;
  out.resize(out.size() - outLeft);
  return true;
}

iconv_t OpenIconv(const char* to, const char* from) {
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "iconv cannot convert from %s to %s\n", from, to);
    std::exit(1);
  }
  return cd;
}

std::string ReadManPages() {
  const std::string command = std::string("cd ") + kManPages +
                              " && find . -name '*.gz' -type f | LC_ALL=C sort |"
                              " xargs -r gzip -dc 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  if (pipe != nullptr) {
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, count);
    ::pclose(pipe);
  }
  if (text.empty()) {
    std::fprintf(stderr, "no text under %s: apt-get install manpages-ja\n", kManPages);
    std::exit(1);
  }
  return text;
}

// The prose lines of the pages that CP932, EUC-JP and ISO-2022-JP can all hold.
std::string ProseLines(const std::string& pages) {
  iconv_t checks[] = {OpenIconv("CP932", "UTF-8"), OpenIconv("EUC-JP-MS", "UTF-8"),
                      OpenIconv("ISO-2022-JP", "UTF-8")};
  std::string prose;
  std::string scratch;
  std::size_t start = 0;
  while (start < pages.size()) {
    std::size_t stop = pages.find('\n', start);
    if (stop == std::string::npos) stop = pages.size();
    const std::string_view line(pages.data() + start, stop - start);
    start = stop + 1;
    if (line.empty() || line[0] == '.' || line[0] == '\'') continue;  // roff requests
    bool fits = true;
    for (iconv_t cd : checks) fits = fits && Convert(cd, line, scratch);
    if (!fits) continue;
    prose.append(line);
    prose += '\n';
  }
  for (iconv_t cd : checks) ::iconv_close(cd);
  return prose;
}

struct Subject {
  const char* name;
  const char* iconvName;
  core::DecodeResult (*decode)(std::string_view);
  double goal;  // times iconv's speed
  bool twoBytesPerUnit;
  std::string bytes;
  std::size_t maxUnits = 0;  // what the decoder reserves for its text
};

std::vector<Subject>& Subjects() {
  static std::vector<Subject> subjects = {
      {"ShiftJis", "CP932", core::DecodeShiftJis, 2.0, false, {}},
      {"EucJp", "EUC-JP-MS", core::DecodeEucJp, 2.0, false, {}},
      {"Iso2022Jp", "ISO-2022-JP", core::DecodeIso2022Jp, 1.5, false, {}},
      {"Utf8", "UTF-8", core::DecodeUtf8, 4.0, false, {}},
      {"Utf7", "UTF-7", core::DecodeUtf7, 1.5, false, {}},
      {"Utf16Le", "UTF-16LE", core::DecodeUtf16Le, 5.0, true, {}},
  };
  return subjects;
}

void BuildCorpus() {
  const std::string prose = ProseLines(ReadManPages());
  std::string encoded;
  for (Subject& subject : Subjects()) {
    iconv_t cd = OpenIconv(subject.iconvName, "UTF-8");
    if (!Convert(cd, prose, encoded)) {
      std::fprintf(stderr, "iconv cannot write the corpus as %s\n", subject.iconvName);
      std::exit(1);
    }
    ::iconv_close(cd);
    subject.bytes.clear();
    while (subject.bytes.size() < kCorpusBytes) subject.bytes += encoded;
    subject.maxUnits =
        subject.twoBytesPerUnit ? subject.bytes.size() / 2 + 1 : subject.bytes.size();
  }
  std::printf("corpus: %zu bytes of prose from %s, repeated to %zu+ bytes per encoding\n",
              prose.size(), kManPages, kCorpusBytes);
}

void BM_Countora(benchmark::State& state, const Subject* subject) {
  for (auto _ : state) {
    core::DecodeResult result = subject->decode(subject->bytes);
    benchmark::DoNotOptimize(result.text.data());
    if (result.firstErrorOffset != core::kNoDecodeError) {
      state.SkipWithError("the corpus decoded with errors");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * subject->bytes.size()));
}

void BM_Iconv(benchmark::State& state, const Subject* subject) {
  iconv_t cd = OpenIconv("UTF-16LE", subject->iconvName);
  for (auto _ : state) {
    // A fresh buffer as large as the decoders reserve, not filled first: iconv's best case.
    const std::size_t unitCount = subject->maxUnits;
    std::unique_ptr<char16_t[]> text(new char16_t[unitCount]);
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(subject->bytes.data());
    std::size_t inLeft = subject->bytes.size();
    char* out = reinterpret_cast<char*>(text.get());
    std::size_t outLeft = unitCount * sizeof(char16_t);
    if (::iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      state.SkipWithError("iconv failed on the corpus");
      break;
    }
    benchmark::DoNotOptimize(text.get());
    benchmark::ClobberMemory();
  }
  ::iconv_close(cd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * subject->bytes.size()));
}

// Prints the table as usual and keeps each run's speed for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  explicit SummaryReporter(OutputOptions options) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions, the median stands for the benchmark.
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const auto found = run.counters.find("bytes_per_second");
      if (found != run.counters.end()) speeds_[run.run_name.function_name] = found->second.value;
    }
  }

  void PrintSummary() const {
    std::printf("\n%-10s %12s %12s %8s %6s  (MB = 10^6 bytes)\n", "encoding", "MB/s", "iconv MB/s",
                "ratio", "goal");
    for (const Subject& subject : Subjects()) {
      const auto ours = speeds_.find(std::string("Countora/") + subject.name);
      const auto theirs = speeds_.find(std::string("Iconv/") + subject.name);
      if (ours == speeds_.end() || theirs == speeds_.end()) continue;
      const double ratio = ours->second / theirs->second;
      std::printf("%-10s %12.0f %12.0f %7.2fx %5.1fx %s\n", subject.name, ours->second / 1e6,
                  theirs->second / 1e6, ratio, subject.goal,
                  ratio >= subject.goal ? "met" : "MISSED");
    }
  }

 private:
  std::map<std::string, double> speeds_;
};

}  // namespace

int main(int argc, char** argv) {
  // Keep freed memory in the process, so that each iteration reuses the pages of the last one
  // on both sides: the kernel's first touch of a fresh 200 MB costs as much as decoding it on
  // a virtual machine, and would hide the decoders' speed.
  ::mallopt(M_MMAP_MAX, 0);
  ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BuildCorpus();
  for (const Subject& subject : Subjects()) {
    benchmark::RegisterBenchmark((std::string("Countora/") + subject.name).c_str(), BM_Countora,
                                 &subject)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((std::string("Iconv/") + subject.name).c_str(), BM_Iconv, &subject)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  SummaryReporter reporter(::isatty(::fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults
                                                     : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
