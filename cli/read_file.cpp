// File input and output for the counter, with std::FILE and large reads.
#include "cli/read_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include "cli/long_path.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "win/wide.h"
#endif

namespace cli {
namespace {

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& utf8Path) {
  // u8path turns UTF-8 into the system's wide path on Windows and keeps the bytes elsewhere.
  fs::path path = fs::u8path(utf8Path);
#ifdef _WIN32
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
#endif
  return path;
}

#ifdef _WIN32
// What the file at the path is, from the system itself: the C library's stat refuses the "?"
// of an extended-length path as a wildcard.
struct PathFacts {
  bool folder = false;
  bool regularFile = false;
  std::uintmax_t size = 0;
};
PathFacts FactsOf(const fs::path& path) {
  PathFacts facts;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) == 0) return facts;
  facts.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  facts.regularFile = !facts.folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  facts.size = (std::uintmax_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return facts;
}
#else
struct PathFacts {
  bool folder = false;
  bool regularFile = false;
  std::uintmax_t size = 0;
};
PathFacts FactsOf(const fs::path& path) {
  PathFacts facts;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  facts.folder = fs::is_directory(status);
  facts.regularFile = fs::is_regular_file(status);
  if (facts.regularFile) {
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error) facts.size = size;
  }
  return facts;
}
#endif

std::FILE* OpenFile(const fs::path& path, bool forWriting) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
}

class FileCloser {
 public:
  explicit FileCloser(std::FILE* file) : file_(file) {}
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;
  ~FileCloser() {
    if (file_ != nullptr) std::fclose(file_);
  }
  // Closes now, so a failed close (a full disk on write) can be reported.
  bool Close() {
    const int result = std::fclose(file_);
    file_ = nullptr;
    return result == 0;
  }

 private:
  std::FILE* file_;
};

std::string ErrnoReason(int error) { return error != 0 ? std::strerror(error) : "read error"; }

// Reads into bytes[filled..] and on past it until the end of the stream. When the buffer is
// full the spare capacity is tried first, so a file of the expected size is never copied into
// a bigger buffer; it grows by whole chunks only when the stream holds more.
bool ReadToEnd(std::FILE* file, std::string& bytes, std::size_t filled, std::size_t chunkSize,
               std::string& reason) {
  for (;;) {
    if (filled == bytes.size()) {
      bytes.resize(bytes.capacity() > filled ? bytes.capacity() : filled + chunkSize);
    }
    const std::size_t want = std::min(chunkSize, bytes.size() - filled);
    errno = 0;
    const std::size_t got = std::fread(&bytes[filled], 1, want, file);
    filled += got;
    if (got < want) {
      if (std::ferror(file)) {
        reason = ErrnoReason(errno);
        return false;
      }
      break;  // end of file
    }
  }
  bytes.resize(filled);
  return true;
}

}  // namespace

InputFile::InputFile(std::FILE* file) : file_(file) {
#ifdef _WIN32
  struct _stat64 status;
  const bool known = ::_fstat64(::_fileno(file_), &status) == 0;
  const bool regular = known && (status.st_mode & _S_IFREG) != 0;
  folder_ = known && (status.st_mode & _S_IFDIR) != 0;
#else
  struct stat status;
  const bool known = ::fstat(::fileno(file_), &status) == 0;
  const bool regular = known && S_ISREG(status.st_mode);
  folder_ = known && S_ISDIR(status.st_mode);
#endif
  if (regular) size_ = static_cast<std::uint64_t>(status.st_size);
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = other.file_;
    size_ = other.size_;
    folder_ = other.folder_;
    other.file_ = nullptr;
  }
  return *this;
}

InputFile::~InputFile() {
  if (file_ != nullptr) std::fclose(file_);
}

std::size_t InputFile::Read(char* into, std::size_t size, std::string& reason) {
  std::size_t filled = 0;
  while (filled < size) {
    errno = 0;
    const std::size_t want = size - filled;
    const std::size_t got = std::fread(into + filled, 1, want, file_);
    filled += got;
    if (got < want) {  // the end of the file (no read more to learn it), or an error
      if (std::ferror(file_)) reason = ErrnoReason(errno);
      break;
    }
  }
  return filled;
}

bool InputFile::SeekTo(std::uint64_t offset) {
#ifdef _WIN32
  return ::_fseeki64(file_, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
  return ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

InputFile OpenInputFile(const std::string& utf8Path, std::string& reason) {
  const fs::path path = PathFromUtf8(utf8Path);
#ifdef _WIN32
  // Windows refuses to open a folder at all: ask first, to say why.
  if (FactsOf(path).folder) {
    reason = "it is a folder";
    return InputFile();
  }
#endif
  errno = 0;
  std::FILE* file = OpenFile(path, false);
  if (file == nullptr) {
    reason = ErrnoReason(errno);
    return InputFile();
  }
  // Reads are of whole blocks: the stream's own buffer would only be copied through.
  std::setvbuf(file, nullptr, _IONBF, 0);
  InputFile opened(file);
  // Elsewhere a folder opens: the one look at the open file tells, and gives the length too.
  if (opened.IsFolder()) {
    reason = "it is a folder";
    return InputFile();
  }
  return opened;
}

ReadResult ReadWholeFile(const std::string& utf8Path, std::size_t chunkSize) {
  ReadResult result;
  const fs::path path = PathFromUtf8(utf8Path);
  const PathFacts facts = FactsOf(path);
  if (facts.folder) {
    result.reason = "it is a folder";
    return result;
  }
  errno = 0;
  std::FILE* file = OpenFile(path, false);
  if (file == nullptr) {
    result.reason = ErrnoReason(errno);
    return result;
  }
  FileCloser closer(file);
  const std::size_t expected = facts.regularFile ? static_cast<std::size_t>(facts.size) : 0;
  // One allocation of the file's length; one more byte lets the read see the end without
  // growing the buffer by a whole chunk.
  result.bytes.resize(expected + 1);
  result.bytes.resize(expected);
  if (!ReadToEnd(file, result.bytes, 0, chunkSize == 0 ? 1 : chunkSize, result.reason)) {
    result.bytes.clear();
    return result;
  }
  result.ok = true;
  return result;
}

ReadResult ReadStandardInput(std::size_t chunkSize) {
  ReadResult result;
#ifdef _WIN32
  ::_setmode(::_fileno(stdin), _O_BINARY);
#endif
  if (!ReadToEnd(stdin, result.bytes, 0, chunkSize == 0 ? 1 : chunkSize, result.reason)) {
    result.bytes.clear();
    return result;
  }
  result.ok = true;
  return result;
}

std::string ReadInBlocks(const std::string& utf8Path,
                         const std::function<void(std::string_view)>& consume,
                         std::size_t blockSize) {
  InputFile opened;
  std::FILE* file = stdin;
  if (utf8Path == "-") {
#ifdef _WIN32
    ::_setmode(::_fileno(stdin), _O_BINARY);
#endif
  } else {
    std::string reason;
    opened = OpenInputFile(utf8Path, reason);
    if (!opened) return reason;
  }
  std::vector<char> block(blockSize == 0 ? 1 : blockSize);
  for (;;) {
    std::string reason;
    const std::size_t got = opened ? opened.Read(block.data(), block.size(), reason)
                                   : std::fread(block.data(), 1, block.size(), file);
    if (got > 0) consume(std::string_view(block.data(), got));
    if (!opened && std::ferror(file)) return ErrnoReason(errno);
    if (!reason.empty()) return reason;
    if (got < block.size()) return std::string();
  }
}

std::string WriteWholeFile(const std::string& utf8Path, const std::string& bytes) {
  errno = 0;
  std::FILE* file = OpenFile(PathFromUtf8(utf8Path), true);
  if (file == nullptr) return ErrnoReason(errno);
  FileCloser closer(file);
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return ErrnoReason(errno);
  errno = 0;
  if (!closer.Close()) return ErrnoReason(errno);
  return std::string();
}

}  // namespace cli
