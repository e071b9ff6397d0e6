// countora-cli: counts text files as the Countora window counts them after opening them.
// Arguments in, the core called, results printed.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/file_count.h"
#include "cli/file_details.h"
#include "cli/in_order.h"
#include "cli/output.h"
#include "cli/read_file.h"
#include "core/count_report.h"
#include "core/decode.h"
#include "core/encoding_names.h"
#include "core/limit.h"
#include "core/manuscript_format.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace cli {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitOverLimit = 1;
constexpr int kExitTrouble = 2;  // a usage error, an unreadable file or an unwritable report

constexpr const char* kFooter = R"(FILE is counted as it is read, a block at a time, so that a file of any size
(or an input that never ends) is counted in a few megabytes of memory; --report
and --details read it whole. "-" reads standard input the same way: it is
neither kept nor read twice. "--" ends the options, so that "-- -n.txt" counts
a file called -n.txt. Each file's encoding is
detected from its first 1000 bytes as Countora does (Shift_JIS, ISO-2022-JP,
EUC-JP, UTF-8, UTF-7, UTF-16LE), except that a file detected as Shift_JIS or
EUC-JP whose bytes are valid UTF-8 with a multi-byte character is read as UTF-8.
Each NUL becomes U+FFFD and every lone CR or LF a CR LF line break, as in the
window. Then the six counts are made:
  characters   UTF-16 units, a CR LF line break counted once
  bytes        the length in code page 932 (a character it lacks counts 2)
  lines        line breaks + 1
  spaces       half-width spaces (U+0020)
  full-width   full-width spaces (U+3000)
  tabs         tab characters (U+0009)
By default line breaks are not counted as characters or bytes, and spaces,
full-width spaces and tabs are; the --count-* and --no-count-* options change
that. Lines, spaces, full-width spaces and tabs always show their whole number.

Limits (--max-chars, --max-bytes, --max-lines) are decimal numbers with an
optional sign and fraction, such as 400 or 400.5; a count greater than its
limit is over it, and the table marks it with "*".

--json prints one object per line and per file with the keys "file",
"encoding" (the code the file was decoded with: SJIS, JIS, EUC, UTF8, UTF7,
UNICODE, "" for an empty file), "detected" (what detection answered),
"characters", "bytes", "lines", "half_width_spaces", "full_width_spaces",
"tabs" and "over_limit" (the names of the counts over their limit). With more
than one FILE a total follows, as wc gives one: in JSON an object whose
"file", "encoding" and "detected" are null and whose "over_limit" names the
counts that were over their limit in any file.

--encoding CODE decodes every FILE with CODE instead of the detected encoding
(SJIS, JIS, EUC, UTF8, UTF7 or UNICODE, or Shift_JIS, ISO-2022-JP, EUC-JP,
UTF-8, UTF-7, UTF-16LE, in any case); "encoding" then names CODE and
"detected" still says what detection answered.

--details adds the figures of the window's details window for each file: in
JSON the keys "utf8_bytes", "utf16_bytes" (the text's length in those
encodings, a CR LF line break 2 and 4 bytes), "full_width" and "half_width"
(the units counted 2 bytes and 1 byte, line breaks left out, whatever the
counting options), "characters_without_ruby" (the characters with ruby
notation such as |base<<reading>> taken out, by the counting options),
"graphemes" (characters as the eye sees them, Unicode's extended grapheme
clusters: an emoji sequence, a flag, a character with its combining marks is
one; the counting options apply to CR LF and to a space or tab on its own),
"page_format", "manuscript_rows" and "manuscript_pages" (the text on
manuscript paper of --page COLSxROWS cells and rows, 20x20 unless given, each
from 1 to 200, "x" or U+00D7 between them: each line break starts a row, every
character takes a cell, a closing mark hangs at a full row's end, and the
pages are the rows divided by ROWS, rounded up), "line_breaks" (what the file had before they became
CR LF: "crlf", "lf", "cr", "mixed" or "none") and "not_in_cp932" (each
character code page 932 cannot hold, in order of first occurrence, as an
object "char", "code" such as "U+301C", "count", "line" and "column", both
from 1, a surrogate pair counted as one character; a lone surrogate's "char"
is U+FFFD). In the table, a block of the same figures follows each file's row.
--page without --details is a usage error.

--report OUT writes the count report of one FILE to OUT (UTF-8, no byte-order
mark), as the window's File > Save does.

-j N counts up to N files at once (default: one per core); the output keeps the order
of the FILEs. A regular file of 16 MB or more, in Shift_JIS, EUC-JP or UTF-8, is
counted in ranges on the cores that the other files leave. -j 1 counts one file
at a time, a block at a time. --report and --details count one file at a time.

Exit status: 0 when all is well, 1 when a count is over its limit, 2 for a
usage error, a file that cannot be read (the others are still counted) or a
report that cannot be written.)";

struct Settings {
  bool json = false;
  bool countNewlines = false;
  bool noCountSpaces = false;
  bool noCountFullWidthSpaces = false;
  bool noCountTabs = false;
  std::string maxChars;
  std::string maxBytes;
  std::string maxLines;
  std::string reportPath;
  std::string encoding;
  std::string page;
  bool details = false;
  int jobs = 0;  // 0: one per core
  std::vector<std::string> files;
};

std::u16string FromUtf8(const std::string& text) { return core::DecodeUtf8(text).text; }

// A limit given on the command line must be a number; the window would stop its count there.
bool ParseLimit(const char* option, const std::string& value, std::u16string& limit) {
  if (value.empty()) return true;
  limit = FromUtf8(value);
  if (core::ParseDecimal(limit)) return true;
  std::fprintf(stderr, "countora-cli: %s: not a number: \"%s\"\n", option, value.c_str());
  return false;
}

// The first argument before "--" that the parser takes for an option (a "-" and more) but
// that names none of ours, such as a file called -n.txt; null when there is none.
const char* UnknownOption(const CLI::App& app, int argc, char** argv) {
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--") break;
    if (arg.size() < 2 || arg[0] != '-') continue;
    if (app.get_option_no_throw(arg.substr(0, arg.find('='))) == nullptr) return argv[k];
  }
  return nullptr;
}

void Complain(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "countora-cli: cannot read \"%s\": %s\n", file.c_str(), reason.c_str());
}

int Run(int argc, char** argv) {
  Settings settings;
  CLI::App app("Counts characters, bytes, lines, spaces and tabs of Japanese text files,\n"
               "as the Countora window counts them.",
               "countora-cli");
  app.footer(kFooter);
  // A path such as /tmp/memo.txt is a file, not a Windows-style /option.
  app.allow_windows_style_options(false);
  app.add_flag("--json", settings.json, "print one JSON object per line and per file");
  app.add_flag("--count-newlines", settings.countNewlines,
               "count line breaks as characters (1) and bytes (2)");
  app.add_flag("--no-count-spaces", settings.noCountSpaces,
               "leave half-width spaces out of characters and bytes");
  app.add_flag("--no-count-fullwidth-spaces", settings.noCountFullWidthSpaces,
               "leave full-width spaces out of characters and bytes");
  app.add_flag("--no-count-tabs", settings.noCountTabs, "leave tabs out of characters and bytes");
  app.add_option("--max-chars", settings.maxChars, "limit of the character count")->type_name("N");
  app.add_option("--max-bytes", settings.maxBytes, "limit of the byte count")->type_name("N");
  app.add_option("--max-lines", settings.maxLines, "limit of the line count")->type_name("N");
  app.add_option("--report", settings.reportPath, "write the count report of the one FILE to OUT")
      ->type_name("OUT");
  app.add_option("--encoding", settings.encoding, "decode with CODE instead of the detected encoding")
      ->type_name("CODE");
  app.add_option("--page", settings.page, "the manuscript-paper format of --details (default 20x20); without --details it is a usage "
               "error")
      ->type_name("COLSxROWS");
  app.add_flag("--details", settings.details,
               "add UTF-8 and UTF-16 bytes, full and half width, manuscript pages, line breaks and "
               "the characters code page 932 cannot hold");
  app.add_option("-j,--jobs", settings.jobs,
                 "count N files at once, and a large file in up to N ranges (default: one per "
                 "core; 1 counts one file at a time)")
      ->type_name("N")
      ->check(CLI::Range(1, 1024));
  app.add_option("FILE", settings.files, "text files to count; - reads standard input")
      ->required()
      ->type_name("");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (const char* word = UnknownOption(app, argc, argv)) {
      // "FILE is required" or "not expected" would hide that the name was taken for an option.
      std::fprintf(stderr,
                   "countora-cli: \"%s\" was read as an option, and there is no such option.\n"
                   "\"--\" ends the options: countora-cli -- %s counts a file of that name.\n",
                   word, word);
      return kExitTrouble;
    }
    const int code = app.exit(e);  // prints help, or the error and a hint
    return code == 0 ? kExitOk : kExitTrouble;
  }

  Limits limits;
  if (!ParseLimit("--max-chars", settings.maxChars, limits.characters) ||
      !ParseLimit("--max-bytes", settings.maxBytes, limits.bytes) ||
      !ParseLimit("--max-lines", settings.maxLines, limits.lines)) {
    return kExitTrouble;
  }
  const bool wantReport = app.count("--report") != 0;
  if (wantReport && settings.reportPath.empty()) {
    std::fprintf(stderr, "countora-cli: --report needs a file name\n");
    return kExitTrouble;
  }
  if (wantReport && settings.files.size() != 1) {
    std::fprintf(stderr, "countora-cli: --report takes exactly one FILE\n");
    return kExitTrouble;
  }

  core::Encoding encoding = core::Encoding::None;
  if (app.count("--encoding") != 0) {
    encoding = core::EncodingFromName(settings.encoding);
    if (encoding == core::Encoding::None) {
      std::fprintf(stderr,
                   "countora-cli: --encoding: unknown encoding \"%s\" (one of SJIS, JIS, EUC, UTF8, "
                   "UTF7, UNICODE)\n",
                   settings.encoding.c_str());
      return kExitTrouble;
    }
  }

  core::ManuscriptFormat format;
  if (app.count("--page") != 0 && !settings.details) {
    std::fprintf(stderr, "countora-cli: --page needs --details: it is the format of the manuscript figures\n");
    return kExitTrouble;
  }
  if (app.count("--page") != 0) {
    const std::optional<core::ManuscriptFormat> parsed = core::ParseManuscriptFormat(settings.page);
    if (!parsed) {
      std::fprintf(stderr, "countora-cli: --page: not a page format: \"%s\" (%s)\n",
                   settings.page.c_str(), core::kManuscriptFormatHelp);
      return kExitTrouble;
    }
    format = *parsed;
  }

  if (settings.jobs == 0) settings.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  core::CountOptions options;
  options.lineBreaks = settings.countNewlines;
  options.halfWidthSpaces = !settings.noCountSpaces;
  options.fullWidthSpaces = !settings.noCountFullWidthSpaces;
  options.tabs = !settings.noCountTabs;

  // Whole-file reads (--report, --details) take one file at a time, so that memory holds one.
  const bool whole = wantReport || settings.details;
  const unsigned jobs = whole ? 1u : static_cast<unsigned>(settings.jobs);
  const std::size_t fileCount = settings.files.size();
  // Cores left over by a few files count the large ones among them in ranges, rounded up: 8
  // files of 100 MB on 15 cores take a fifth less time in 2 ranges each than in 1.
  const unsigned jobsPerFile =
      fileCount >= jobs ? 1u
                        : static_cast<unsigned>((jobs + fileCount - 1) / std::max<std::size_t>(fileCount, 1));

  // Files are mapped only while one thread reads.
  MapWindows windows;
  windows.enabled = jobs == 1 || fileCount == 1;
  struct Outcome {
    std::string unreadable;  // why the file could not be read
    FileCount count;
    std::optional<FileDetails> details;
  };
  auto countFile = [&](std::size_t index) {
    const std::string& file = settings.files[index];
    Outcome outcome;
    if (whole) {
      // The report holds the text, and the details need all of it: these read the file whole.
      ReadResult read = file == "-" ? ReadStandardInput() : ReadWholeFile(file);
      outcome.unreadable = read.reason;
      if (read.ok) {
        DetailedCount detailed =
            CountFileBytesAs(std::move(read.bytes), options, encoding, settings.details, wantReport, format);
        outcome.count = std::move(detailed.count);
        outcome.details = std::move(detailed.details);
      }
    } else {
      outcome.unreadable = CountFileInBlocks(file, options, encoding, outcome.count, jobsPerFile, windows);
    }
    return outcome;
  };

  int status = kExitOk;
  auto raise = [&status](int level) { status = std::max(status, level); };
  std::vector<CountRow> rows;
  CountRow total;
  std::set<std::string> overAnywhere;  // the total's over_limit: over in any file
  std::size_t counted = 0;
  auto takeFile = [&](std::size_t index, Outcome& outcome) {
    const std::string& file = settings.files[index];
    if (!outcome.unreadable.empty()) {
      Complain(file, outcome.unreadable);
      raise(kExitTrouble);
      return;
    }
    const FileCount& count = outcome.count;
    CountRow row;
    row.details = std::move(outcome.details);
    row.file = file;
    row.encoding = std::string(core::EncodingCode(count.used));
    row.detected = count.detected;
    row.characters = count.stats.characters;
    row.bytes = count.stats.bytes;
    row.lines = count.stats.lines;
    row.halfWidthSpaces = count.stats.halfWidthSpaces;
    row.fullWidthSpaces = count.stats.fullWidthSpaces;
    row.tabs = count.stats.tabs;
    row.overLimit = CountsOverLimit(count.stats, limits);
    if (!row.overLimit.empty()) raise(kExitOverLimit);

    if (wantReport) {
      const std::string report =
          core::EncodeUtf8(core::BuildCountReport(BoxTexts(count.stats), count.text));
      const std::string reason = WriteWholeFile(settings.reportPath, report);
      if (!reason.empty()) {
        std::fprintf(stderr, "countora-cli: cannot write the report \"%s\": %s\n",
                     settings.reportPath.c_str(), reason.c_str());
        raise(kExitTrouble);
      }
    }

    ++counted;
    total.characters += row.characters;
    total.bytes += row.bytes;
    total.lines += row.lines;
    total.halfWidthSpaces += row.halfWidthSpaces;
    total.fullWidthSpaces += row.fullWidthSpaces;
    total.tabs += row.tabs;
    for (const std::string& name : row.overLimit) overAnywhere.insert(name);
    if (settings.json) {
      PrintJsonRow(stdout, row);
      std::fflush(stdout);
    } else {
      rows.push_back(std::move(row));
    }
  };
  RunInOrder<Outcome>(fileCount, jobs, countFile, takeFile);
  for (const char* name : {"characters", "bytes", "lines"}) {
    if (overAnywhere.count(name) != 0) total.overLimit.push_back(name);
  }

  if (settings.files.size() > 1) {
    if (settings.json) {
      PrintJsonRow(stdout, total);
    } else {
      rows.push_back(total);
    }
  }
  if (!settings.json && (counted > 0 || settings.files.size() > 1)) PrintTable(stdout, rows);
  std::fflush(stdout);
  return status;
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
