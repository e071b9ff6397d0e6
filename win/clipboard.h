// The clipboard as resources: opening it, the global memory handed to SetClipboardData, and
// a lock on global memory.
#pragma once

#include <windows.h>

#include "win/owner.h"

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

inline void FreeGlobal(HGLOBAL memory) { ::GlobalFree(memory); }

// Global memory we own until someone takes it: freed on failure, let go (Release) once
// SetClipboardData has succeeded, since the system owns it then.
class GlobalMemory : public Owner<HGLOBAL, &FreeGlobal> {
 public:
  using Owner::Owner;
  GlobalMemory(UINT flags, SIZE_T byteCount) : Owner(::GlobalAlloc(flags, byteCount)) {}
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
