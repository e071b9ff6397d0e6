// The folder part of a path.
#include "core/dir_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

struct DirRow {
  const char* name;
  std::u16string path;
  std::u16string folder;
};

TEST(GetDirName, CutsAtTheLastBackslash) {
  const std::vector<DirRow> rows = {
      {"FileInFolder", u"C:\\Program Files\\Countora\\ReadMe.txt", u"C:\\Program Files\\Countora"},
      {"FileAtDriveRoot", u"C:\\ReadMe.txt", u"C:"},
      {"TrailingBackslash", u"C:\\Countora\\", u"C:\\Countora"},
      {"UncPath", u"\\\\server\\share\\a.txt", u"\\\\server\\share"},
      // An address holds no backslash: no folder, so the shell gets no working directory.
      {"WebAddress", u"https://example.invalid/countora/", u""},
      {"Empty", u"", u""},
      {"LeadingBackslashOnly", u"\\a", u""},
  };
  for (const DirRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fGetDirName(row.path), row.folder);
  }
}

}  // namespace
}  // namespace core
