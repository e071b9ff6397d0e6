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
#include "cli/file_batches.h"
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
  bool whole = false;        // --report, --details, --sections and --line-limit: one file at a time
  unsigned jobs = 1;         // files counted at once
  unsigned jobsPerFile = 1;  // the ranges a large file may be counted in
  MapWindows windows;
  FileBatches batches;
  TableLayout layout;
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
  // The table's widths and the batches of several threads come from the files' sizes; a
  // whole-file count shows each file's row as soon as it is made.
  const bool sizes = !request.json || plan.jobs > 1;
  plan.batches = PlanBatches(request.files, plan.jobs, sizes, plan.whole);
  const bool limitsGiven = !request.limits.characters.empty() || !request.limits.bytes.empty() ||
                           !request.limits.lines.empty() || request.lineLimitHalves > 0;
  plan.layout = LayoutFor(plan.batches.bound, limitsGiven);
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
  // The report, the sections and the lines too wide need the text: these read the file whole.
  // The details alone are made a block at a time.
  if (request.details && !request.reportPath && !request.sections && request.lineLimitHalves <= 0) {
    DetailedCount detailed;
    outcome.unreadable = CountFileDetailsInBlocks(file, request.options, request.encoding, request.format, detailed);
    outcome.count = std::move(detailed.count);
    outcome.details = std::move(detailed.details);
    return outcome;
  }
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

// What a batch of files gives, made on the thread that counted it: the text of its rows and of
// its messages in their order, its part of the total and its exit status.
struct BatchOutput {
  struct Piece {
    bool error;  // for stderr; else stdout
    std::string text;
  };
  std::vector<Piece> pieces;
  CountRow total = CountRow::Total();
  int status = kExitOk;

  std::string& Text(bool error) {
    if (pieces.empty() || pieces.back().error != error) pieces.push_back({error, std::string()});
    return pieces.back().text;
  }
  void Raise(int level) { status = std::max(status, level); }
};

// Each file of the batch: why it cannot be read, or its row with the limits checked and the
// report written.
BatchOutput CountBatch(const Request& request, const CountPlan& plan, std::size_t begin, std::size_t end) {
  BatchOutput output;
  for (std::size_t index = begin; index < end; ++index) {
    const std::string& file = request.files[index];
    Outcome outcome = CountOne(request, plan, file);
    if (!outcome.unreadable.empty()) {
      output.Text(true) += "countora-cli: cannot read \"" + file + "\": " + outcome.unreadable + "\n";
      output.Raise(kExitTrouble);
      continue;
    }
    const FileCount& count = outcome.count;
    CountRow row;
    row.file = file;
    row.encoding = std::string(core::EncodingCode(count.used));
    row.detected = count.detected;
    row.stats = count.stats;
    row.overLimit = CountsOverLimit(count.stats, request.limits);
    row.details = std::move(outcome.details);
    row.sections = std::move(outcome.sections);
    row.linesOver = std::move(outcome.linesOver);
    if (row.linesOver && !row.linesOver->empty()) row.overLimit.push_back("line_width");
    if (!row.overLimit.empty()) output.Raise(kExitOverLimit);
    if (request.reportPath) {
      const std::string report = core::EncodeUtf8(core::BuildCountReport(BoxTexts(count.stats), count.text));
      const std::string reason = WriteWholeFile(*request.reportPath, report);
      if (!reason.empty()) {
        output.Text(true) += "countora-cli: cannot write the report \"" + *request.reportPath + "\": " + reason + "\n";
        output.Raise(kExitTrouble);
      }
    }
    output.total += row;
    if (request.json) {
      AppendJsonRow(output.Text(false), row);
    } else {
      AppendTableRow(output.Text(false), row, plan.layout);
    }
  }
  return output;
}

// Takes the batches in order: writes their text, a program reading the output getting each
// batch's rows as they are counted, and adds up the total and the exit status.
class Printer {
 public:
  Printer(const Request& request, const CountPlan& plan) : request_(request), plan_(plan) {}

  void Take(BatchOutput& batch) {
    for (const BatchOutput::Piece& piece : batch.pieces) {
      if (!piece.error) Header();
      std::FILE* out = piece.error ? stderr : stdout;
      std::fwrite(piece.text.data(), 1, piece.text.size(), out);
    }
    std::fflush(stdout);
    total_ += batch.total;
    status_ = std::max(status_, batch.status);
  }

  // The total row, which follows the rows of more than one file, and the table's note.
  int End() {
    if (request_.files.size() > 1) {
      Header();
      std::string text;
      if (request_.json) {
        AppendJsonRow(text, total_);
      } else {
        AppendTableRow(text, total_, plan_.layout);
      }
      std::fwrite(text.data(), 1, text.size(), stdout);
    }
    if (headed_) {
      const std::string note = TableNote(!total_.overLimit.empty());
      std::fwrite(note.data(), 1, note.size(), stdout);
    }
    std::fflush(stdout);
    return status_;
  }

 private:
  // The table's header comes before its first row: none when nothing was counted of one file.
  void Header() {
    if (request_.json || headed_) return;
    headed_ = true;
    const std::string header = TableHeader(plan_.layout);
    std::fwrite(header.data(), 1, header.size(), stdout);
  }

  const Request& request_;
  const CountPlan& plan_;
  CountRow total_ = CountRow::Total();
  int status_ = kExitOk;
  bool headed_ = false;
};

int Run(int argc, char** argv) {
  Request request;
  if (const std::optional<int> stop = ParseArguments(argc, argv, request)) return *stop;
  const CountPlan plan = PlanCount(request);
  Printer printer(request, plan);
  // A few batches for each thread wait at most, so memory stays flat for any number of files.
  const std::size_t ahead = 4 * std::size_t{plan.jobs};
  RunInOrder<BatchOutput>(
      plan.batches.ends.size(), plan.jobs, ahead,
      [&](std::size_t k) { return CountBatch(request, plan, plan.batches.Begin(k), plan.batches.ends[k]); },
      [&](std::size_t, BatchOutput& batch) { printer.Take(batch); });
  return printer.End();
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
    // With a length of -1 the size includes the closing NUL: the argument "a" gives 2.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wideArgv[k], -1, nullptr, 0, nullptr, nullptr);
    // A failed conversion gets one byte, so that dropping the last byte below leaves an empty
    // argument instead of wrapping below zero.
    std::string arg(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    if (size > 0) {
      ::WideCharToMultiByte(CP_UTF8, 0, wideArgv[k], -1, &arg[0], size, nullptr, nullptr);
    }
    arg.resize(arg.size() - 1);  // the converted NUL
    args.push_back(std::move(arg));
  }
  std::vector<char*> argv;
  // These pointers reach into the strings of args, so args must be complete before this loop and
  // unchanged until Run returns.
  for (std::string& arg : args) argv.push_back(&arg[0]);
  // Keeps the rule that argv[argc] is null, as a plain main() has it.
  argv.push_back(nullptr);

  const UINT previousCodePage = ::GetConsoleOutputCP();  // 0 without a console
  if (previousCodePage != 0) ::SetConsoleOutputCP(CP_UTF8);
  const int status = cli::Run(argc, argv.data());
  // Reached after usage errors too, because Run returns its status instead of calling exit().
  if (previousCodePage != 0) ::SetConsoleOutputCP(previousCodePage);
  return status;
}
#else
int main(int argc, char** argv) { return cli::Run(argc, argv); }
#endif
