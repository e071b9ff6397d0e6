// Text as the Windows edit control shows it: only CR LF breaks a line there, and a NUL ends
// the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The line breaks a text had before they became CR LF: one kind, several (Mixed) or none.
enum class LineBreakKind { None, CrLf, Lf, Cr, Mixed };

[[nodiscard]] LineBreakKind ClassifyLineBreaks(std::u16string_view text);

// "crlf", "lf", "cr", "mixed", "none".
[[nodiscard]] const char* LineBreakKindName(LineBreakKind kind);

// Every lone LF and every lone CR becomes CR LF; CR LF stays. Text without a lone break is
// returned as it came, and text whose buffer has room is widened in place, so no copy is made
// in the common cases.
[[nodiscard]] std::u16string NormalizeLineBreaks(std::u16string text);

// The same, and each NUL becomes U+FFFD in the same pass: the text of an opened file, which a
// NUL would silently cut in the edit window.
[[nodiscard]] std::u16string NormalizeOpenedText(std::u16string text);

// NormalizeOpenedText without a copy: where the text's buffer has no room for the widened
// breaks, the answer is false and the breaks are left as they were (the NULs are replaced).
[[nodiscard]] bool NormalizeOpenedTextInPlace(std::u16string& text);

// The NULs replaced as NormalizeOpenedText replaces them, and the number of lone breaks it
// would widen, which are left as they are: enough to count the opened text without making it.
[[nodiscard]] std::size_t ReplaceNulsAndCountLoneBreaks(std::u16string& text);

// The same on bytes, for Shift_JIS, EUC-JP and UTF-8 before they are decoded: in those a CR or
// LF byte is always that character and never part of another, so widening the bytes widens the
// text, in the smaller buffer.
[[nodiscard]] std::string NormalizeLineBreakBytes(std::string bytes);

}  // namespace core
