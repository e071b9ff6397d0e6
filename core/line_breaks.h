// Line breaks as the Windows edit control shows them: only CR LF breaks a line there.
#pragma once

#include <string>

namespace core {

// Every lone LF and every lone CR becomes CR LF; CR LF stays. Text without a lone break is
// returned as it came, and text whose buffer has room is widened in place, so no copy is made
// in the common cases.
[[nodiscard]] std::u16string NormalizeLineBreaks(std::u16string text);

}  // namespace core
