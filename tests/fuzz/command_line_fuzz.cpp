// The start-up split of the command line on any text: an unquoted line is every piece joined
// by single spaces; a quoted one is the pieces joined by a separator, inside the quotes.
#include <string>
#include <vector>

#include "core/command_line.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::u16string Join(const std::vector<std::u16string>& pieces, std::u16string_view separator) {
  std::u16string joined;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k > 0) joined += separator;
    joined += pieces[k];
  }
  return joined;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each byte is a unit, so the quotes and spaces that matter come often.
  const std::u16string args(data, data + size);
  const std::vector<std::u16string> pieces = core::SplitCmdLine(args);
  if (args.empty()) {
    FUZZ_CHECK(pieces.empty());
  } else if (args.front() != u'"') {
    FUZZ_CHECK(Join(pieces, u" ") == args);
  } else if (args.size() <= 2) {
    FUZZ_CHECK(pieces.empty());
  } else {
    const std::u16string rest = args.substr(1, args.size() - 2);
    FUZZ_CHECK(Join(pieces, u"\"  \"") == rest || Join(pieces, u"\" \"") == rest);
    FUZZ_CHECK(!pieces.empty());
  }
  return 0;
}
