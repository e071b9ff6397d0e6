// Extension completion of the save dialog. The dialog is asked for no default extension, so
// this is the only place a ".txt" gets added.
#include "core/save_name.h"

#include <cstddef>

#include "core/texts_ja.h"

namespace core {
namespace {

// Item k of a NUL-separated list (0: first description, 1: first pattern, ...). The list ends
// at its end or at its first empty item, as the dialog reads it: the closing NULs are no items.
std::optional<std::u16string_view> FilterItem(std::u16string_view filter, std::size_t k) {
  std::size_t start = 0;
  for (std::size_t item = 0;; ++item) {
    if (start >= filter.size()) return std::nullopt;
    const std::size_t nul = filter.find(u'\0', start);
    const std::size_t end = nul == std::u16string_view::npos ? filter.size() : nul;
    if (end == start) return std::nullopt;
    if (item == k) return filter.substr(start, end - start);
    start = end + 1;
  }
}

bool EndsWith(std::u16string_view text, std::u16string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::u16string fGetExtension(std::u16string_view text) {
  const std::size_t dot = text.rfind(u'.');
  if (dot == std::u16string_view::npos) return std::u16string();
  return std::u16string(text.substr(dot + 1));
}

std::optional<SaveNameCompletion> CompleteSaveName(std::u16string_view path,
                                                   std::u16string_view filter, int filterIndex) {
  if (filterIndex < 1) return std::nullopt;
  const auto pattern = FilterItem(filter, 2 * static_cast<std::size_t>(filterIndex) - 1);
  if (!pattern) return std::nullopt;

  SaveNameCompletion result;
  result.extension = u"." + fGetExtension(*pattern);
  result.needed = result.extension != u".*" && !EndsWith(path, result.extension);
  result.path = std::u16string(path);
  if (result.needed) result.path += result.extension;
  return result;
}

std::u16string OverwriteQuestionText(std::u16string_view fileTitle, std::u16string_view extension) {
  std::u16string text(fileTitle);
  text += extension;
  text += texts::kOverwriteExists;
  text += u"\r\n";
  text += texts::kOverwriteQuestion;
  return text;
}

std::u16string OverwriteQuestionCaption(std::u16string_view dialogTitle) {
  return std::u16string(dialogTitle) + texts::kOverwriteCaptionSuffix;
}

}  // namespace core
