// The save dialog's portable half: the extension taken from the chosen filter, the completion
// of a name that lacks it, and the texts of the program's own overwrite question.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The characters after the last "." of the text; empty when it has no ".".
[[nodiscard]] std::u16string fGetExtension(std::u16string_view text);

struct SaveNameCompletion {
  std::u16string extension;  // "." and the chosen pattern's extension: ".txt", ".*"
  bool needed = false;       // the path does not end in the extension, and it is not ".*"
  std::u16string path;       // the name to write: the path, plus the extension when needed
};

// `filter` is the dialog's filter list (description and pattern items separated by NULs, any
// closing NULs allowed) and `filterIndex` the 1-based choice the dialog returned. The suffix
// test is exact and case-sensitive: "memo.TXT" becomes "memo.TXT.txt". No value when the index
// names no pattern of the list.
[[nodiscard]] std::optional<SaveNameCompletion> CompleteSaveName(std::u16string_view path,
                                                                 std::u16string_view filter,
                                                                 int filterIndex);

// The question asked before a completed name replaces an existing file: the chosen file title
// (the name without its folder) and the extension, " は既に存在します。", CR LF, "上書きしますか?".
[[nodiscard]] std::u16string OverwriteQuestionText(std::u16string_view fileTitle,
                                                   std::u16string_view extension);

// The question's caption: the dialog's title followed by "の確認".
[[nodiscard]] std::u16string OverwriteQuestionCaption(std::u16string_view dialogTitle);

}  // namespace core
