// The command line of countora-cli, parsed with CLI11 and checked.
#include "cli/arguments.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/decode.h"
#include "core/encoding_names.h"
#include "core/line_width.h"
#include "core/limit.h"

namespace cli {
namespace {

// Turns argv into a checked Request, or into an exit status when the program has to stop.
// ParseArguments registers the options with CLI11, and SplitArguments uses that registry to tell
// FILE names from options and their values, packing the names at the front of argv. CLI11 then
// parses the options alone into a Given, which holds the values as typed, and Check converts the
// ones that need more than CLI11's own conversion. The order is fixed: splitting needs the
// registered options, and Check needs both the parse result and the number of FILEs.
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

--line-limit N lists the lines wider than N full-width characters (0 to 1000
in steps of 0.5, such as 13 for a subtitle or 15.5 for a headline; 0 lists
none): a half-width character counts a half as in "fullwidth_equivalent", but
every character on the line counts whatever the counting options, and the line
break does not; a lone CR or LF ends a line too. In JSON "lines_over" lists
them as objects "line" (from 1) and "width"; in the table a line follows the
file's row. A line over it puts "line_width" in "over_limit".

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
"fullwidth_equivalent" and "halfwidth_equivalent" (the graphemes with a
half-width one counted a half, as subtitles and headlines count them, such as
12.5, and twice that, as ads count half-width units: a cluster is as wide as
its first character by Unicode's East Asian Width, an ambiguous one wide where
code page 932 holds it, one with U+FE0F or a flag wide; the counting options
apply as for "graphemes"), "page_format", "manuscript_rows" and "manuscript_pages" (the text on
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

--sections splits each file's text into answers at its heading lines, as the
window's answers window does: a line of at most 80 characters that states a
limit in brackets or at its end, or that begins with a heading mark (a
lenticular bracket, a square, a circle, a star, "# ", Q1, and the like). It
adds "sections": a list with an object per answer, "title" (the heading line,
or the window's name for the text before the first heading), "characters" (the
answer's body counted with the counting options), "mode" (at most, at least,
about, or a range, named as the window names them), "min" and "max" (the
bounds as kept: "under N" is a max of N - 1, "about N" has both at N), "ratio"
(the count over the max, or the min where there is no max, in whole percent
rounded down) and "verdict" (as the window shows it). "mode", "ratio" and
"verdict" are null without a limit, and "ratio" for a limit of 0. In the table,
the answers follow each file's row.

--report OUT writes the count report of one FILE to OUT (UTF-8, no byte-order
mark), as the window's File > Save does.

-j N counts up to N files at once (default: one per core); the output keeps the order
of the FILEs, and each row is printed as soon as it and those before it are counted:
the table's number columns are as wide as the files' sizes allow, fixed before the
first row (7 digits at least with standard input, a pipe or a device, whose sizes
are not known; a larger count there widens its own row). A regular file of 16 MB or more, in Shift_JIS, EUC-JP or UTF-8, is
counted in ranges on the cores that the other files leave. -j 1 counts one file
at a time, a block at a time. --report and --details count one file at a time.

Exit status: 0 when all is well, 1 when a count is over its limit, 2 for a
usage error, a file that cannot be read (the others are still counted) or a
report that cannot be written.)";

// The options as given, before they are checked.
struct Given {
  bool json = false;
  // False in every flag gives the default counting: line breaks have to be asked for, while
  // spaces, full-width spaces and tabs have to be switched off. ParseArguments inverts the three
  // "no" flags when it fills the counting options.
  bool countNewlines = false;
  bool noCountSpaces = false;
  bool noCountFullWidthSpaces = false;
  bool noCountTabs = false;
  // The three limits stay text so that ParseLimit can test them with core::ParseDecimal instead of
  // a CLI11 number conversion. An empty string means no limit, whether the option was absent or
  // given an empty value.
  std::string maxChars;
  std::string maxBytes;
  std::string maxLines;
  // For this field, `encoding`, `page` and `lineLimit`, Check asks app.count() whether the option
  // was given. An empty value is therefore still examined and not mistaken for an absent option.
  std::string reportPath;
  std::string encoding;
  std::string page;
  bool details = false;
  bool sections = false;
  std::string lineLimit;
  int jobs = 0;  // 0: one per core
  std::vector<std::string> files;
};

// Only the decoded text is kept, because core::ParseDecimal and the limits in Request work on
// UTF-16 strings.
std::u16string FromUtf8(const std::string& text) { return core::DecodeUtf8(text).text; }

// A limit given on the command line must be a number; the window would stop its count there.
bool ParseLimit(const char* option, const std::string& value, std::u16string& limit) {
  // Leaves `limit` as the caller had it, so an option that was not given keeps the default in
  // Request.
  if (value.empty()) return true;
  // Stored before it is tested, so after a failure `limit` holds the rejected text. That does no
  // harm as long as the caller gives up on the Request, as Check does.
  limit = FromUtf8(value);
  if (core::ParseDecimal(limit)) return true;
  std::fprintf(stderr, "countora-cli: %s: not a number: \"%s\"\n", option, value.c_str());
  return false;
}

// Moves the FILEs to the front of argv (after argv[0]) and the options with their values to
// `options`, for the parser: a list of a million names is neither copied nor parsed, and its
// size is its count. A FILE is "-", anything not starting with "-", and everything after "--".
// Returns the first argument that starts with "-" but names none of our options, such as a
// file called -n.txt; null when there is none.
const char* SplitArguments(const CLI::App& app, int argc, char** argv, std::vector<char*>& options,
                           std::size_t& fileCount) {
  // For "countora-cli a.txt --max-chars 400 b.txt", a.txt stays in argv[1], "--max-chars" and
  // "400" go to `options` in one step, and b.txt is written over argv[2]. The result is fileCount
  // 2 and `options` of three entries, the program name first because the parser expects it there.
  options.push_back(argv[0]);
  fileCount = 0;
  bool onlyFiles = false;
  for (int k = 1; k < argc; ++k) {
    char* const arg = argv[k];
    const std::string_view word(arg);
    // The length test makes "-" and an empty argument FILEs, and keeps word[1] below from being
    // read out of range. "--" has two characters and passes on to the next test, unless an earlier
    // "--" has already made everything a FILE.
    if (onlyFiles || word.size() < 2 || word[0] != '-') {
      argv[1 + fileCount++] = arg;  // never past k: what it overwrites was moved already
      continue;
    }
    if (word == "--") {
      // The "--" itself goes to neither list. A second one is an ordinary FILE name, since
      // onlyFiles is tested first.
      onlyFiles = true;
      continue;
    }
    const bool isLong = word[1] == '-';
    const std::size_t equals = word.find('=');
    // The name is cut down to what the option was registered under: "--max-chars=400" is looked up
    // as "--max-chars", and "-j4" as "-j". Without "=", `equals` is npos and substr keeps the
    // whole word.
    const std::string name(isLong ? word.substr(0, equals) : word.substr(0, 2));
    const CLI::Option* option = app.get_option_no_throw(name);
    // Stops in the middle of the scan, with argv partly repacked and fileCount covering only the
    // names seen so far. The caller must not use either after a non-null result.
    if (option == nullptr) return arg;
    options.push_back(arg);
    // Tells whether the value is part of the same argument: after "=" for a long option, or
    // directly after the letter for a short one, as in "-j4".
    const bool valueInside = isLong ? equals != std::string_view::npos : word.size() > 2;
    // Flags expect no value, so the argument after "--json" is still judged on its own. An option
    // with a value takes the next argument whatever it looks like, so the -5 in "--max-chars -5"
    // is not looked up as an option. When nothing follows, the option goes alone and the parser
    // reports the missing value.
    if (option->get_expected_max() > 0 && !valueInside && k + 1 < argc) options.push_back(argv[++k]);
  }
  return nullptr;
}

// Binds each option to a field of `given` by reference, so `given` must stay alive until the parse
// is done. SplitArguments also depends on this registration: an option added here is recognised
// there with no further change, and whether it takes a value follows from add_flag or add_option.
void AddOptions(CLI::App& app, Given& given) {
  app.footer(kFooter);
  // A path such as /tmp/memo.txt is a file, not a Windows-style /option.
  app.allow_windows_style_options(false);
  app.add_flag("--json", given.json, "print one JSON object per line and per file");
  app.add_flag("--count-newlines", given.countNewlines,
               "count line breaks as characters (1) and bytes (2)");
  app.add_flag("--no-count-spaces", given.noCountSpaces,
               "leave half-width spaces out of characters and bytes");
  app.add_flag("--no-count-fullwidth-spaces", given.noCountFullWidthSpaces,
               "leave full-width spaces out of characters and bytes");
  app.add_flag("--no-count-tabs", given.noCountTabs, "leave tabs out of characters and bytes");
  app.add_option("--max-chars", given.maxChars, "limit of the character count")->type_name("N");
  app.add_option("--max-bytes", given.maxBytes, "limit of the byte count")->type_name("N");
  app.add_option("--max-lines", given.maxLines, "limit of the line count")->type_name("N");
  app.add_option("--report", given.reportPath, "write the count report of the one FILE to OUT")
      ->type_name("OUT");
  app.add_option("--encoding", given.encoding, "decode with CODE instead of the detected encoding")
      ->type_name("CODE");
  app.add_option("--page", given.page,
                 "the manuscript-paper format of --details (default 20x20); without --details it is a usage "
                 "error")
      ->type_name("COLSxROWS");
  app.add_flag("--details", given.details,
               "add UTF-8 and UTF-16 bytes, full and half width, manuscript pages, line breaks and "
               "the characters code page 932 cannot hold");
  app.add_option("--line-limit", given.lineLimit, "widest line in full-width characters, such as 13 or 15.5")
      ->type_name("N");
  app.add_flag("--sections", given.sections,
               "add each answer of the text, split at its heading lines, with its count against "
               "the limit its heading states");
  // The range refuses an explicit 0, which leaves 0 in `given.jobs` free to mean that -j was not
  // given. CLI11 runs the check on supplied values only, so the initial 0 passes.
  app.add_option("-j,--jobs", given.jobs,
                 "count N files at once, and a large file in up to N ranges (default: one per "
                 "core; 1 counts one file at a time)")
      ->type_name("N")
      ->check(CLI::Range(1, 1024));
  // Named for the help alone: the FILEs are taken apart from the options (SplitArguments).
  app.add_option("FILE", given.files, "text files to count; - reads standard input")->type_name("");
}

// The checks CLI11 cannot make, each with its message; false after the first that fails.
bool Check(const CLI::App& app, Given& given, Request& request) {
  // The limits go straight into `request`, so a later failure leaves it partly filled. It is meant
  // to be used only when ParseArguments returns no status.
  if (!ParseLimit("--max-chars", given.maxChars, request.limits.characters) ||
      !ParseLimit("--max-bytes", given.maxBytes, request.limits.bytes) ||
      !ParseLimit("--max-lines", given.maxLines, request.limits.lines)) {
    return false;
  }
  if (app.count("--line-limit") != 0) {
    // The width is kept as a whole number of half cells, which makes steps of 0.5 exact: 13
    // becomes 26 and 15.5 becomes 31. The message below halves the maximum again to show it in the
    // unit the user types.
    const std::optional<std::int64_t> halves = core::ParseLineWidthLimit(std::string_view(given.lineLimit));
    if (!halves) {
      std::fprintf(stderr,
                   "countora-cli: --line-limit takes a width in full-width characters, 0 to %lld in steps "
                   "of 0.5, such as 13 or 15.5: \"%s\"\n",
                   static_cast<long long>(core::kMaxLineWidthHalves / 2), given.lineLimit.c_str());
      return false;
    }
    request.lineLimitHalves = *halves;
  }
  if (app.count("--report") != 0) {
    if (given.reportPath.empty()) {
      std::fprintf(stderr, "countora-cli: --report needs a file name\n");
      return false;
    }
    // Relies on `request.files` being set before Check is called. Standard input given as "-"
    // counts as one FILE here.
    if (request.files.size() != 1) {
      std::fprintf(stderr, "countora-cli: --report takes exactly one FILE\n");
      return false;
    }
    request.reportPath = given.reportPath;
  }
  if (app.count("--encoding") != 0) {
    request.encoding = core::EncodingFromName(given.encoding);
    // None has two meanings: the lookup returns it for an unknown name, while in Request it stands
    // for detection. Without this stop, a mistyped code would silently be decoded as detected.
    if (request.encoding == core::Encoding::None) {
      std::fprintf(stderr,
                   "countora-cli: --encoding: unknown encoding \"%s\" (one of SJIS, JIS, EUC, UTF8, "
                   "UTF7, UNICODE)\n",
                   given.encoding.c_str());
      return false;
    }
  }
  if (app.count("--page") != 0) {
    // Tested before the value is parsed, so a malformed format without --details gets the message
    // about --details first.
    if (!given.details) {
      std::fprintf(stderr, "countora-cli: --page needs --details: it is the format of the manuscript figures\n");
      return false;
    }
    const std::optional<core::ManuscriptFormat> parsed = core::ParseManuscriptFormat(given.page);
    if (!parsed) {
      std::fprintf(stderr, "countora-cli: --page: not a page format: \"%s\" (%s)\n",
                   given.page.c_str(), core::kManuscriptFormatHelp);
      return false;
    }
    // Reached only when --page was given; otherwise the format keeps the default that Request
    // starts with.
    request.format = *parsed;
  }
  return true;
}

}  // namespace

std::optional<int> ParseArguments(int argc, char** argv, Request& request) {
  Given given;
  CLI::App app("Counts characters, bytes, lines, spaces and tabs of Japanese text files,\n"
               "as the Countora window counts them.",
               "countora-cli");
  // Has to come before SplitArguments, which would otherwise find no option in `app` and reject
  // the first one it met.
  AddOptions(app, given);
  std::vector<char*> options;
  std::size_t fileCount = 0;
  if (const char* word = SplitArguments(app, argc, argv, options, fileCount)) {
    // "not expected" would hide that the name was taken for an option.
    std::fprintf(stderr,
                 "countora-cli: \"%s\" was read as an option, and there is no such option.\n"
                 "\"--\" ends the options: countora-cli -- %s counts a file of that name.\n",
                 word, word);
    // Nothing has been parsed at this point, so an unknown option is reported even when --help is
    // also on the command line.
    return kExitTrouble;
  }
  try {
    // The parser sees the program name and the options but none of the FILEs, so it cannot tell
    // whether one was given. That is tested separately below.
    app.parse(static_cast<int>(options.size()), options.data());
  } catch (const CLI::ParseError& e) {
    // CLI11 raises --help as a ParseError too, with code 0. Any other code is folded into
    // kExitTrouble, so that a usage error is never reported with a status that has another meaning
    // here, such as 1 for a count over its limit.
    const int code = app.exit(e);  // prints help, or the error and a hint
    return code == 0 ? kExitOk : kExitTrouble;
  }
  // Skips argv[0] and points at the names packed behind it; the strings are not copied. It comes
  // before Check, which needs the number of FILEs for --report.
  request.files = FileNames(argv + 1, fileCount);
  // Placed after the parse so that --help works with no FILE at all.
  if (request.files.empty()) {
    std::fprintf(stderr, "countora-cli: FILE is required (\"-\" reads standard input)\n"
                         "Run with --help for more information.\n");
    return kExitTrouble;
  }
  if (!Check(app, given, request)) return kExitTrouble;

  request.json = given.json;
  // The one counting option that is copied as it is; the three below turn a "no" flag into what is
  // to be counted. With no flags, lineBreaks is false and the other three are true.
  request.options.lineBreaks = given.countNewlines;
  request.options.halfWidthSpaces = !given.noCountSpaces;
  request.options.fullWidthSpaces = !given.noCountFullWidthSpaces;
  request.options.tabs = !given.noCountTabs;
  request.details = given.details;
  request.sections = given.sections;
  // hardware_concurrency() may return 0 when the number of cores is not known, and max() turns
  // that into one job. With 8 cores and no -j the result is 8.
  request.jobs = given.jobs != 0 ? static_cast<unsigned>(given.jobs)
                                 : std::max(1u, std::thread::hardware_concurrency());
  // An empty result tells the caller to go on; only from here on is `request` complete.
  return std::nullopt;
}

}  // namespace cli
