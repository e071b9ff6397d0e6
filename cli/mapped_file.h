// A large regular file read through memory-mapped windows, on POSIX systems. Where the page
// cache holds the file in large folios, mapping it costs a fraction of read()'s copy; where it
// holds 4 KB pages, the two cost about the same. A file that shrinks while it is read must not
// end the program: touching a mapped page past the file's new end raises SIGBUS, which the
// window's reader catches on its own thread and answers by reading the rest with pread(), as
// the read() path would have read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Mapped bytes of the whole process at most, so that peak memory stays bounded at any -j (a
// mapped page counts as resident while it is mapped); a window that does not fit is read.
inline constexpr std::size_t kMappedBudgetBytes = std::size_t{48} << 20;
inline constexpr std::size_t kMapWindowBytes = std::size_t{4} << 20;

// Whether to map, the windows' size and, for tests, what runs once a window is mapped and
// before it is read. Mapping pays only where one thread reads: mmap() and munmap() take the
// address space's lock for writing, so threads that map at once wait on each other (8 files of
// 100 MB on 15 threads took 0.18 s mapped against 0.05 s with read()).
struct MapWindows {
  bool enabled = true;
  std::size_t bytes = kMapWindowBytes;
  std::function<void()> afterMap;
};

#ifndef _WIN32

// The bytes of an open regular file from an offset to its end, a window at a time.
class MappedReader {
 public:
  // `fd` stays open and owned by the caller; `spare` is the thread's read buffer, for what is
  // read rather than mapped.
  MappedReader(int fd, std::uint64_t from, const MapWindows& windows, std::vector<char>& spare);
  ~MappedReader();
  MappedReader(const MappedReader&) = delete;
  MappedReader& operator=(const MappedReader&) = delete;

  // The next bytes, empty at the end of the file; `last` when they are known to end it. The
  // reason when the file cannot be read.
  [[nodiscard]] std::string Next(std::string_view& block, bool& last);

  // Runs `step` on the block Next handed out. False when the file shrank under the block's
  // mapping (the step may have stopped part way, or read zeros past the new end): its effects
  // must be undone, and the reader told where to go on with pread().
  [[nodiscard]] bool Guard(const std::function<void()>& step);
  void ReadFrom(std::uint64_t offset);

 private:
  void Unmap();

  int fd_;
  std::uint64_t at_;  // the file offset of the next bytes to hand out
  const MapWindows& windows_;
  std::vector<char>& spare_;
  bool reading_ = false;  // a fault was met: pread() from here on
  const char* map_ = nullptr;
  std::size_t mapSize_ = 0;
  std::uint64_t mapEnd_ = 0;  // the file offset just past the window
};
#endif

}  // namespace cli
