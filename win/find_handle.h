// Owner of a file search (FindFirstFileW), which is closed with FindClose, not CloseHandle.
#pragma once

#include <windows.h>

#include <utility>

namespace win {

// Holds at most one search, with INVALID_HANDLE_VALUE for none; a move empties its source, so the
// two objects never both close it.
class FindHandle {
 public:
  FindHandle() = default;
  explicit FindHandle(HANDLE search) : search_(search) {}
  ~FindHandle() { Reset(); }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  FindHandle(FindHandle&& other) noexcept : search_(other.Release()) {}
  FindHandle& operator=(FindHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  [[nodiscard]] HANDLE Get() const { return search_; }
  // FindFirstFileW fails with INVALID_HANDLE_VALUE, so null would count as valid here.
  [[nodiscard]] bool IsValid() const { return search_ != INVALID_HANDLE_VALUE; }
  [[nodiscard]] HANDLE Release() { return std::exchange(search_, INVALID_HANDLE_VALUE); }
  // Pass a different handle from the one held: the old one is closed after the new is stored.
  void Reset(HANDLE search = INVALID_HANDLE_VALUE) {
    const HANDLE old = std::exchange(search_, search);
    if (old != INVALID_HANDLE_VALUE) ::FindClose(old);
  }

 private:
  HANDLE search_ = INVALID_HANDLE_VALUE;
};

}  // namespace win
