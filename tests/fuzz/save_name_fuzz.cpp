// The save-name completion on any path, filter list and index: an answer only for an index
// that names a pattern of the list (which ends at its first empty item), and then the path
// with the extension added exactly when it is needed.
#include <string>
#include <vector>

#include "core/save_name.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The list's items up to its end or its first empty item.
std::vector<std::u16string> Items(const std::u16string& filter) {
  std::vector<std::u16string> items;
  std::size_t start = 0;
  while (start < filter.size()) {
    const std::size_t nul = filter.find(u'\0', start);
    const std::size_t end = nul == std::u16string::npos ? filter.size() : nul;
    if (end == start) break;
    items.push_back(filter.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int index = static_cast<signed char>(data[0]);
  const std::size_t cut = 2 + data[1] % (size - 1);
  const std::u16string path(data + 2, data + (cut < size ? cut : size));
  const std::u16string filter(data + (cut < size ? cut : size), data + size);
  const auto completion = core::CompleteSaveName(path, filter, index);
  const std::vector<std::u16string> items = Items(filter);
  const bool named = index >= 1 && 2 * static_cast<std::size_t>(index) <= items.size();
  FUZZ_CHECK(completion.has_value() == named);
  if (!completion) return 0;
  const std::u16string& pattern = items[2 * static_cast<std::size_t>(index) - 1];
  FUZZ_CHECK(completion->extension == u"." + core::fGetExtension(pattern));
  FUZZ_CHECK(completion->path == (completion->needed ? path + completion->extension : path));
  const bool endsInIt = path.size() >= completion->extension.size() &&
                        path.compare(path.size() - completion->extension.size(),
                                     std::u16string::npos, completion->extension) == 0;
  FUZZ_CHECK(completion->needed == (completion->extension != u".*" && !endsInIt));
  return 0;
}
