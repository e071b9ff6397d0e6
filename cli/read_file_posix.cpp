// The counter's file input and output on POSIX systems: paths are bytes, as given.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>

#include "cli/read_file_platform.h"

namespace cli {

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& utf8Path) { return fs::u8path(utf8Path); }

PathFacts FactsOf(const fs::path& path) {
  PathFacts facts;
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) return facts;
  facts.exists = true;
  facts.folder = S_ISDIR(status.st_mode);
  facts.regularFile = S_ISREG(status.st_mode);
  if (facts.regularFile) facts.size = static_cast<std::uintmax_t>(status.st_size);
  return facts;
}

// A folder opens here: the one look at the open file tells, and gives the length too.
bool FoldersRefuseToOpen() { return false; }

std::FILE* OpenFile(const fs::path& path, bool forWriting) {
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
}

OpenFacts FactsOfOpen(std::FILE* file) {
  OpenFacts facts;
  struct stat status;
  if (::fstat(::fileno(file), &status) != 0) return facts;
  facts.folder = S_ISDIR(status.st_mode);
  if (S_ISREG(status.st_mode)) facts.regularSize = static_cast<std::uint64_t>(status.st_size);
  return facts;
}

// read() itself: fread() would read once more to learn of the end.
std::size_t ReadSome(std::FILE* file, char* into, std::size_t size, int& error) {
  for (;;) {
    const ssize_t got = ::read(::fileno(file), into, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) {
      error = errno;
      return 0;
    }
  }
}

bool SeekFile(std::FILE* file, std::uint64_t offset) {
  return ::fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

void StandardInputInBinary() {}

}  // namespace cli
