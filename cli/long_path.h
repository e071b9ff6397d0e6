// The extended-length form of a Windows path, which the file functions take past MAX_PATH.
// Portable string work, so that it is tested natively; cli/read_file.cpp applies it.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Paths this long or longer are given to the system in the extended-length form: at 260
// units (MAX_PATH with its NUL) a plain path fails, and a folder already fails at 248.
inline constexpr std::size_t kLongPathFrom = 248;

// `fullPath` is an absolute path as GetFullPathNameW returns it (backslashes, no "." or ".."
// parts, which the extended form would take literally). Returns "\\?\C:\..." for a drive path
// and "\\?\UNC\server\share\..." for a UNC path; a path already in a "\\?\" or "\\.\" form,
// a shorter one and anything else comes back unchanged.
[[nodiscard]] inline std::u16string ExtendedLengthPath(std::u16string_view fullPath) {
  const std::u16string path(fullPath);
  if (path.size() < kLongPathFrom) return path;
  if (path.compare(0, 4, u"\\\\?\\") == 0 || path.compare(0, 4, u"\\\\.\\") == 0) return path;
  const bool drive = path.size() >= 3 && path[1] == u':' && path[2] == u'\\' &&
                     ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
  if (drive) return u"\\\\?\\" + path;
  if (path.compare(0, 2, u"\\\\") == 0) return u"\\\\?\\UNC\\" + path.substr(2);
  return path;
}

}  // namespace cli
