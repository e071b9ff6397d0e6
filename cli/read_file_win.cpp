// The counter's file input and output on Windows: UTF-8 paths opened as UTF-16, long ones in
// the extended-length form.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

#include <cerrno>

#include "cli/long_path.h"
#include "cli/read_file_platform.h"
#include "win/wide.h"

namespace cli {

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& utf8Path) {
  // u8path turns UTF-8 into the system's wide path.
  fs::path path = fs::u8path(utf8Path);
  // A path whose absolute form is long (a short relative one in a deep folder too) is made
  // absolute by the system's own rules, then given in the extended-length form, which the file
  // functions take past MAX_PATH whatever the system's long-path setting.
  const std::wstring given = path.native();
  const DWORD size = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (size > kLongPathFrom) {
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(given.c_str(), size, &full[0], nullptr);
    if (length != 0 && length < size) {
      full.resize(length);
      path = fs::path(win::ToWide(ExtendedLengthPath(win::AsU16(full))));
    }
  }
  return path;
}

// From the system itself: the C library's stat refuses the "?" of an extended-length path as
// a wildcard.
PathFacts FactsOf(const fs::path& path) {
  PathFacts facts;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) == 0) return facts;
  facts.exists = true;
  facts.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  facts.regularFile = !facts.folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  facts.size = (std::uintmax_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return facts;
}

bool FoldersRefuseToOpen() { return true; }

std::FILE* OpenFile(const fs::path& path, bool forWriting) {
  return ::_wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
}

OpenFacts FactsOfOpen(std::FILE* file) {
  OpenFacts facts;
  struct _stat64 status;
  if (::_fstat64(::_fileno(file), &status) != 0) return facts;
  facts.folder = (status.st_mode & _S_IFDIR) != 0;
  if ((status.st_mode & _S_IFREG) != 0) facts.regularSize = static_cast<std::uint64_t>(status.st_size);
  return facts;
}

std::size_t ReadSome(std::FILE* file, char* into, std::size_t size, int& error) {
  errno = 0;
  const std::size_t got = std::fread(into, 1, size, file);
  if (got < size && std::ferror(file)) error = errno != 0 ? errno : EIO;
  return got;
}

bool SeekFile(std::FILE* file, std::uint64_t offset) {
  return ::_fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
}

void StandardInputInBinary() { ::_setmode(::_fileno(stdin), _O_BINARY); }

}  // namespace cli
