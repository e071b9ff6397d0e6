// The clipboard as resources: opening it, the global memory handed to SetClipboardData, and
// a lock on global memory.
#pragma once

#include <windows.h>

#include <utility>

namespace win {

// Opens the clipboard with our window as owner; closes it when it goes.
class ClipboardGuard {
 public:
  explicit ClipboardGuard(HWND owner) : open_(::OpenClipboard(owner) != 0) {}
  ~ClipboardGuard() {
    if (open_) ::CloseClipboard();
  }
  ClipboardGuard(const ClipboardGuard&) = delete;
  ClipboardGuard& operator=(const ClipboardGuard&) = delete;
  [[nodiscard]] bool IsOpen() const { return open_; }

 private:
  bool open_;
};

// Global memory we own until someone takes it: freed on failure, let go (Release) once
// SetClipboardData has succeeded, since the system owns it then.
class GlobalMemory {
 public:
  GlobalMemory() = default;
  GlobalMemory(UINT flags, SIZE_T byteCount) : memory_(::GlobalAlloc(flags, byteCount)) {}
  ~GlobalMemory() {
    if (memory_ != nullptr) ::GlobalFree(memory_);
  }
  GlobalMemory(const GlobalMemory&) = delete;
  GlobalMemory& operator=(const GlobalMemory&) = delete;
  GlobalMemory(GlobalMemory&& other) noexcept : memory_(other.Release()) {}
  GlobalMemory& operator=(GlobalMemory&& other) noexcept {
    if (this != &other) {
      if (memory_ != nullptr) ::GlobalFree(memory_);
      memory_ = other.Release();
    }
    return *this;
  }
  [[nodiscard]] HGLOBAL Get() const { return memory_; }
  [[nodiscard]] HGLOBAL Release() { return std::exchange(memory_, nullptr); }

 private:
  HGLOBAL memory_ = nullptr;
};

// GlobalLock / GlobalUnlock on borrowed memory (ours or the clipboard's).
class GlobalLockGuard {
 public:
  explicit GlobalLockGuard(HGLOBAL memory)
      : memory_(memory), data_(memory != nullptr ? ::GlobalLock(memory) : nullptr) {}
  ~GlobalLockGuard() {
    if (data_ != nullptr) ::GlobalUnlock(memory_);
  }
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
  [[nodiscard]] void* Get() const { return data_; }
  [[nodiscard]] SIZE_T ByteCount() const { return data_ != nullptr ? ::GlobalSize(memory_) : 0; }

 private:
  HGLOBAL memory_;
  void* data_;
};

}  // namespace win
