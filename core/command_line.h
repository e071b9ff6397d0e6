// The command line's split into paths, as the program has always split it at start-up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// `args` is the argument string without the program's own path. Quoted (first character
// '"'): the first and last characters are dropped and the rest is split at "\"  \"" (quote,
// two spaces, quote), or, when that gives one piece, at "\" \"". Unquoted: split at every
// single space, so empty pieces are kept. An empty string, and a lone quote whose rest is
// empty, give no pieces. Only the first piece is ever opened.
[[nodiscard]] std::vector<std::u16string> SplitCmdLine(std::u16string_view args);

}  // namespace core
