// countora-cli: counts text files as the Countora window counts them after opening them.
// Run is its steps: the arguments parsed, the count planned, the files counted in order, each
// row printed as it is taken.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/count_row.h"
#include "cli/file_count.h"
#include "cli/file_details.h"
#include "cli/in_order.h"
#include "cli/output.h"
#include "cli/read_file.h"
#include "core/count_report.h"
#include "core/decode.h"
#include "core/encoding_names.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace cli {
namespace {

// How the files are counted, decided once for all of them.
struct CountPlan {
  bool whole = false;        // --report, --details and --sections read each file whole, one at a time
  unsigned jobs = 1;         // files counted at once
  unsigned jobsPerFile = 1;  // the ranges a large file may be counted in
  MapWindows windows;
};

CountPlan PlanCount(const Request& request) {
  CountPlan plan;
  // Whole-file reads take one file at a time, so that memory holds one.
  plan.whole = request.reportPath || request.details || request.sections || request.lineLimitHalves > 0;
  plan.jobs = plan.whole ? 1u : request.jobs;
  const std::size_t fileCount = request.files.size();
  // Cores left over by a few files count the large ones among them in ranges, rounded up: 8
  // files of 100 MB on 15 cores take a fifth less time in 2 ranges each than in 1.
  if (fileCount < plan.jobs) {
    plan.jobsPerFile = static_cast<unsigned>((plan.jobs + fileCount - 1) / std::max<std::size_t>(fileCount, 1));
  }
  // Files are mapped only while one thread reads.
  plan.windows.enabled = plan.jobs == 1 || fileCount == 1;
  return plan;
}

// One file's count as a worker made it.
struct Outcome {
  std::string unreadable;  // why the file could not be read
  FileCount count;
  std::optional<FileDetails> details;
  std::optional<std::vector<SectionOutput>> sections;
  std::optional<std::vector<core::WideLine>> linesOver;
};

Outcome CountOne(const Request& request, const CountPlan& plan, const std::string& file) {
  Outcome outcome;
  if (!plan.whole) {
    outcome.unreadable = CountFileInBlocks(file, request.options, request.encoding, outcome.count,
                                           plan.jobsPerFile, plan.windows);
    return outcome;
  }
  // The report holds the text, and the details need all of it: these read the file whole.
  ReadResult read = file == "-" ? ReadStandardInput() : ReadWholeFile(file);
  outcome.unreadable = read.reason;
  if (read.ok) {
    DetailedCount detailed =
        CountFileBytesAs(std::move(read.bytes), request.options, request.encoding, request.details,
                         request.reportPath.has_value() || request.sections || request.lineLimitHalves > 0,
                         request.format);
    outcome.count = std::move(detailed.count);
    outcome.details = std::move(detailed.details);
    if (request.sections) outcome.sections = MeasureSections(outcome.count.text, request.options);
    if (request.lineLimitHalves > 0) outcome.linesOver = core::FindWideLines(outcome.count.text, request.lineLimitHalves);
    if (!request.reportPath) outcome.count.text = std::u16string();  // only the report needs it now
  }
  return outcome;
}

// Takes each file's outcome in the order of the files: says why one cannot be read, checks
// the limits, writes the report, prints the row and adds it to the total.
class Tally {
 public:
  Tally(const Request& request, RowPrinter& printer) : request_(request), printer_(printer) {}

  void Take(const std::string& file, Outcome& outcome) {
    if (!outcome.unreadable.empty()) {
      std::fprintf(stderr, "countora-cli: cannot read \"%s\": %s\n", file.c_str(), outcome.unreadable.c_str());
      Raise(kExitTrouble);
      return;
    }
    const FileCount& count = outcome.count;
    CountRow row;
    row.file = file;
    row.encoding = std::string(core::EncodingCode(count.used));
    row.detected = count.detected;
    row.stats = count.stats;
    row.overLimit = CountsOverLimit(count.stats, request_.limits);
    row.details = std::move(outcome.details);
    row.sections = std::move(outcome.sections);
    row.linesOver = std::move(outcome.linesOver);
    if (row.linesOver && !row.linesOver->empty()) row.overLimit.push_back("line_width");
    if (!row.overLimit.empty()) Raise(kExitOverLimit);
    if (request_.reportPath) WriteReport(*request_.reportPath, count);
    total_ += row;
    printer_.Add(std::move(row));
  }

  // The total row, which follows the rows of more than one file.
  [[nodiscard]] std::optional<CountRow> Total() const {
    if (request_.files.size() <= 1) return std::nullopt;
    return total_;
  }
  [[nodiscard]] int Status() const { return status_; }

 private:
  void Raise(int level) { status_ = std::max(status_, level); }

  void WriteReport(const std::string& path, const FileCount& count) {
    const std::string report = core::EncodeUtf8(core::BuildCountReport(BoxTexts(count.stats), count.text));
    const std::string reason = WriteWholeFile(path, report);
    if (reason.empty()) return;
    std::fprintf(stderr, "countora-cli: cannot write the report \"%s\": %s\n", path.c_str(), reason.c_str());
    Raise(kExitTrouble);
  }

  const Request& request_;
  RowPrinter& printer_;
  CountRow total_ = CountRow::Total();
  int status_ = kExitOk;
};

int Run(int argc, char** argv) {
  Request request;
  if (const std::optional<int> stop = ParseArguments(argc, argv, request)) return *stop;
  const CountPlan plan = PlanCount(request);
  RowPrinter printer(stdout, request.json);
  Tally tally(request, printer);
  RunInOrder<Outcome>(
      request.files.size(), plan.jobs,
      [&](std::size_t index) { return CountOne(request, plan, request.files[index]); },
      [&](std::size_t index, Outcome& outcome) { tally.Take(request.files[index], outcome); });
  printer.End(tally.Total());
  return tally.Status();
}

}  // namespace
}  // namespace cli

#ifdef _WIN32
// Windows hands the arguments over in UTF-16, whatever the console's code page: each becomes
// the counter's UTF-8, and a file name is turned back into UTF-16 only to open it. The console
// shows UTF-8 output while the counter runs and gets its own code page back afterwards; output
// that goes to a file or a pipe is UTF-8 bytes either way.
int wmain(int argc, wchar_t** wideArgv) {
  std::vector<std::string> args;
  for (int k = 0; k < argc; ++k) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wideArgv[k], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    if (size > 0) {
      ::WideCharToMultiByte(CP_UTF8, 0, wideArgv[k], -1, &arg[0], size, nullptr, nullptr);
    }
    arg.resize(arg.size() - 1);  // the converted NUL
    args.push_back(std::move(arg));
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(&arg[0]);
  argv.push_back(nullptr);

  const UINT previousCodePage = ::GetConsoleOutputCP();  // 0 without a console
  if (previousCodePage != 0) ::SetConsoleOutputCP(CP_UTF8);
  const int status = cli::Run(argc, argv.data());
  if (previousCodePage != 0) ::SetConsoleOutputCP(previousCodePage);
  return status;
}
#else
int main(int argc, char** argv) { return cli::Run(argc, argv); }
#endif
