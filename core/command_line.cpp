// The start-up split of the command line. It is not the system's own argument parsing: a path
// in quotes is recognised only by the separators between quoted paths.
#include "core/command_line.h"

namespace core {
namespace {

// Splits like the forms runtime's Split: an empty text has no pieces, any other text one more
// piece than it has separators.
std::vector<std::u16string> SplitAt(std::u16string_view text, std::u16string_view separator) {
  std::vector<std::u16string> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t found = text.find(separator, start);
    if (found == std::u16string_view::npos) break;
    pieces.emplace_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace

std::vector<std::u16string> SplitCmdLine(std::u16string_view args) {
  if (args.empty()) return {};
  if (args.front() != u'"') return SplitAt(args, u" ");
  // A one-character string is its own first and last character: the rest is empty.
  const std::u16string_view rest = args.size() < 2 ? std::u16string_view() : args.substr(1, args.size() - 2);
  std::vector<std::u16string> pieces = SplitAt(rest, u"\"  \"");
  if (pieces.size() == 1) pieces = SplitAt(rest, u"\" \"");
  return pieces;
}

}  // namespace core
