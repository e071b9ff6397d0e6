// Mapped windows with mmap(), and the SIGBUS catch that a file shrinking under them needs.
#ifndef _WIN32

#include "cli/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstring>

namespace cli {
namespace {

// 2 MB: a window that starts on a huge page's boundary can be mapped by whole huge pages.
constexpr std::uint64_t kHugeAlign = std::uint64_t{2} << 20;

std::atomic<std::size_t> gMapped{0};

bool Reserve(std::size_t bytes) {
  if (gMapped.fetch_add(bytes) + bytes <= kMappedBudgetBytes) return true;
  gMapped.fetch_sub(bytes);
  return false;
}

// Where a fault in this thread's window goes: set only while a step reads the window.
thread_local sigjmp_buf* tJump = nullptr;
thread_local const char* tWindow = nullptr;
thread_local std::size_t tWindowSize = 0;

struct sigaction gPrevious;

void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto* at = static_cast<const char*>(info->si_addr);
  if (tJump != nullptr && at >= tWindow && at < tWindow + tWindowSize) siglongjmp(*tJump, 1);
  // Not a window's fault: what was there before decides, once the instruction runs again.
  (void)signal;
  (void)context;
  ::sigaction(SIGBUS, &gPrevious, nullptr);
}

void CatchBusErrors() {
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &gPrevious) == 0;
  }();
  (void)installed;
}

}  // namespace

MappedReader::MappedReader(int fd, std::uint64_t from, const MapWindows& windows,
                           std::vector<char>& spare)
    : fd_(fd), at_(from), windows_(windows), spare_(spare) {
  CatchBusErrors();
}

MappedReader::~MappedReader() { Unmap(); }

void MappedReader::Unmap() {
  if (map_ == nullptr) return;
  ::munmap(const_cast<char*>(map_), mapSize_);
  gMapped.fetch_sub(mapSize_);
  map_ = nullptr;
  mapSize_ = 0;
}

std::string MappedReader::Next(std::string_view& block, bool& last) {
  Unmap();
  last = false;
  if (!reading_) {
    struct stat status;
    if (::fstat(fd_, &status) != 0) return std::strerror(errno);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size <= at_) {  // the end, as the file is now
      block = std::string_view();
      last = true;
      return std::string();
    }
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t align = windows_.bytes >= kHugeAlign ? kHugeAlign : page;
    const std::uint64_t start = at_ / align * align;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(windows_.bytes, size - start));
    if (length > at_ - start && Reserve(length)) {
      int flags = MAP_SHARED;
#ifdef MAP_POPULATE
      flags |= MAP_POPULATE;  // the page-table entries at once, not one fault at a time
#endif
      void* mapped = ::mmap(nullptr, length, PROT_READ, flags, fd_, static_cast<off_t>(start));
      if (mapped != MAP_FAILED) {
        map_ = static_cast<const char*>(mapped);
        mapSize_ = length;
        mapEnd_ = start + length;
        if (windows_.afterMap) windows_.afterMap();
        block = std::string_view(map_ + (at_ - start), length - (at_ - start));
        at_ = start + length;
        return std::string();
      }
      gMapped.fetch_sub(length);
    }
  }
  // Read instead: after a fault, or when the window could not be mapped.
  ssize_t got = 0;
  do {
    got = ::pread(fd_, spare_.data(), spare_.size(), static_cast<off_t>(at_));
  } while (got < 0 && errno == EINTR);
  if (got < 0) return std::strerror(errno);
  block = std::string_view(spare_.data(), static_cast<std::size_t>(got));
  last = static_cast<std::size_t>(got) < spare_.size();
  at_ += static_cast<std::uint64_t>(got);
  return std::string();
}

bool MappedReader::Guard(const std::function<void()>& step) {
  if (map_ == nullptr) {
    step();
    return true;
  }
  sigjmp_buf jump;
  tWindow = map_;
  tWindowSize = mapSize_;
  if (sigsetjmp(jump, 1) != 0) {
    tJump = nullptr;
    return false;
  }
  tJump = &jump;
  step();
  tJump = nullptr;
  // A file cut inside the window's last page leaves no fault: the page reads as zeros past the
  // new end. So the window holds only if the file still reaches its end.
  struct stat status;
  return ::fstat(fd_, &status) == 0 && static_cast<std::uint64_t>(status.st_size) >= mapEnd_;
}

void MappedReader::ReadFrom(std::uint64_t offset) {
  Unmap();
  reading_ = true;
  at_ = offset;
}

}  // namespace cli

#endif
