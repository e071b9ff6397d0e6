// What the counter's file input and output asks of the system, written once for POSIX systems
// (read_file_posix.cpp) and once for Windows (read_file_win.cpp); read_file.cpp holds the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace cli {

// The system's path for a UTF-8 one.
[[nodiscard]] std::filesystem::path PathFromUtf8(const std::string& utf8Path);

// What the file at a path is, asked before it is opened.
struct PathFacts {
  bool exists = false;
  bool folder = false;
  bool regularFile = false;
  std::uintmax_t size = 0;
};
[[nodiscard]] PathFacts FactsOf(const std::filesystem::path& path);

// True where a folder cannot be opened at all, so that it must be asked for first to say why.
[[nodiscard]] bool FoldersRefuseToOpen();

// Opens in binary for reading, or creates or replaces for writing; null and errno on failure.
[[nodiscard]] std::FILE* OpenFile(const std::filesystem::path& path, bool forWriting);

// What an open file is: a folder, or a regular file and its length.
struct OpenFacts {
  bool folder = false;
  std::optional<std::uint64_t> regularSize;
};
[[nodiscard]] OpenFacts FactsOfOpen(std::FILE* file);

// One read of up to `size` bytes, 0 at the end of the file; on failure 0 and `error` set.
[[nodiscard]] std::size_t ReadSome(std::FILE* file, char* into, std::size_t size, int& error);

[[nodiscard]] bool SeekFile(std::FILE* file, std::uint64_t offset);

// Standard input gives its bytes as they are, with no line-end translation.
void StandardInputInBinary();

}  // namespace cli
