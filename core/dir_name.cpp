// The folder part of a path.
#include "core/dir_name.h"

namespace core {

std::u16string fGetDirName(std::u16string_view path) {
  const std::size_t slash = path.rfind(u'\\');
  if (slash == std::u16string_view::npos) return {};
  return std::u16string(path.substr(0, slash));
}

}  // namespace core
