// Files and standard input read whole or a block at a time, and the report out to a file. What
// differs between Linux and Windows (paths there are UTF-8, opened as UTF-16) is in
// read_file_posix.cpp and read_file_win.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

inline constexpr std::size_t kReadChunkSize = std::size_t{16} << 20;

// A file open for reading, closed when its owner goes.
class InputFile {
 public:
  InputFile() = default;
  explicit InputFile(std::FILE* file);
  InputFile(InputFile&& other) noexcept
      : file_(other.file_), size_(other.size_), folder_(other.folder_), at_(other.at_) {
    other.file_ = nullptr;
  }
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  explicit operator bool() const { return file_ != nullptr; }
  // Fills `into` unless the file ends first; returns how many bytes came. On a read error the
  // reason is set. A regular file ends at the length it had when opened, once a read reaches
  // it: that saves the read that would only see the end, which is a fifth of the system calls
  // for a small file. A file that grew is read on at the next call.
  [[nodiscard]] std::size_t Read(char* into, std::size_t size, std::string& reason);
  // The length of a regular file; none for a pipe, a device or a file that cannot say.
  [[nodiscard]] std::optional<std::uint64_t> RegularSize() const { return size_; }
  [[nodiscard]] bool IsFolder() const { return folder_; }
  [[nodiscard]] bool SeekTo(std::uint64_t offset);
#ifndef _WIN32
  // The descriptor, for pread() and mmap(), which leave the stream's position alone.
  [[nodiscard]] int Descriptor() const { return ::fileno(file_); }
#endif

 private:
  std::FILE* file_ = nullptr;
  std::optional<std::uint64_t> size_;  // asked once, when opened
  bool folder_ = false;
  std::uint64_t at_ = 0;  // the offset of the next read
};

// The one way a file is opened for reading, by its UTF-8 path: the open file, or none and the
// reason (a folder is refused).
[[nodiscard]] InputFile OpenInputFile(const std::string& utf8Path, std::string& reason);

// What the input at a UTF-8 path ("-": standard input) holds before it is read: the length of a
// regular file, 0 for a path that names nothing or a folder (it will not be read), none for
// standard input, a pipe or a device.
[[nodiscard]] std::optional<std::uint64_t> InputSizeOf(const std::string& utf8Path);

struct ReadResult {
  bool ok = false;
  std::string bytes;
  std::string reason;  // why it could not be read, for the message; empty when ok
};

// Reads the whole file at a UTF-8 path. A regular file's buffer is sized once from the file's
// length, so a large file takes its own size in memory and no more; a file that grows or
// shrinks while it is read is still read to its end. A folder is an unreadable file.
[[nodiscard]] ReadResult ReadWholeFile(const std::string& utf8Path,
                                       std::size_t chunkSize = kReadChunkSize);

// Reads standard input to its end, in binary.
[[nodiscard]] ReadResult ReadStandardInput(std::size_t chunkSize = kReadChunkSize);

// Reads of this size keep each block in the cache for the decoder that reads it next.
inline constexpr std::size_t kStreamReadSize = std::size_t{64} << 10;

// Reads the file at a UTF-8 path, or standard input for "-", to its end a block at a time,
// handing each block to `consume`; no more than one block is held. Returns the reason on
// failure (a folder, a missing file, a read error), empty text on success.
[[nodiscard]] std::string ReadInBlocks(const std::string& utf8Path,
                                       const std::function<void(std::string_view)>& consume,
                                       std::size_t blockSize = kStreamReadSize);

// Creates or replaces the file at a UTF-8 path with the bytes. Returns the reason on failure,
// empty text on success.
[[nodiscard]] std::string WriteWholeFile(const std::string& utf8Path, const std::string& bytes);

}  // namespace cli
