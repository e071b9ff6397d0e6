// File input and output for the counter, with std::FILE and large reads; what differs
// between systems is in read_file_posix.cpp and read_file_win.cpp.
#include "cli/read_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "cli/read_file_platform.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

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
  const OpenFacts facts = FactsOfOpen(file_);
  folder_ = facts.folder;
  size_ = facts.regularSize;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) std::fclose(file_);
    file_ = other.file_;
    size_ = other.size_;
    folder_ = other.folder_;
    at_ = other.at_;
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
    int error = 0;
    const std::size_t got = ReadSome(file_, into + filled, size - filled, error);
    if (error != 0 || got == 0) {  // an error, or the end of the file
      if (error != 0) reason = ErrnoReason(error);
      break;
    }
    filled += got;
    at_ += got;
    // A length of 0 says nothing: files such as those of /proc have their bytes all the same.
    if (size_ && *size_ > 0 && at_ >= *size_) break;
  }
  return filled;
}

bool InputFile::SeekTo(std::uint64_t offset) {
  if (!SeekFile(file_, offset)) return false;
  at_ = offset;
  return true;
}

InputFile OpenInputFile(const std::string& utf8Path, std::string& reason) {
  const fs::path path = PathFromUtf8(utf8Path);
  if (FoldersRefuseToOpen() && FactsOf(path).folder) {
    reason = "it is a folder";
    return InputFile();
  }
  errno = 0;
  std::FILE* file = OpenFile(path, false);
  if (file == nullptr) {
    reason = ErrnoReason(errno);
    return InputFile();
  }
  // Reads are of whole blocks: the stream's own buffer would only be copied through.
  std::setvbuf(file, nullptr, _IONBF, 0);
  InputFile opened(file);
  if (opened.IsFolder()) {
    reason = "it is a folder";
    return InputFile();
  }
  return opened;
}

std::optional<std::uint64_t> InputSizeOf(const std::string& utf8Path) {
  if (utf8Path == "-") return std::nullopt;
  const PathFacts facts = FactsOf(PathFromUtf8(utf8Path));
  if (facts.regularFile) return static_cast<std::uint64_t>(facts.size);
  if (!facts.exists || facts.folder) return 0;
  return std::nullopt;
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
  StandardInputInBinary();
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
    StandardInputInBinary();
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
