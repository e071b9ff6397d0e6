// Local memory as a resource: what the system allocates for us with LocalAlloc
// (FormatMessageW's FORMAT_MESSAGE_ALLOCATE_BUFFER, CommandLineToArgvW) is freed with LocalFree
// by its owner; a lock on local memory that someone else owns (an edit window's buffer) is
// undone by its guard.
#pragma once

#include <windows.h>

#include "win/owner.h"

namespace win {

inline void FreeLocal(HLOCAL memory) { ::LocalFree(memory); }

// Local memory we own: LocalFree when the owner goes.
class LocalMemory : public Owner<HLOCAL, &FreeLocal> {
 public:
  using Owner::Owner;
  // Allocates; let go (Release) once a window has taken the memory over.
  LocalMemory(UINT flags, SIZE_T byteCount) : Owner(::LocalAlloc(flags, byteCount)) {}
};

// LocalLock / LocalUnlock on borrowed local memory.
class LocalLockGuard {
 public:
  explicit LocalLockGuard(HLOCAL memory)
      : memory_(memory), data_(memory != nullptr ? ::LocalLock(memory) : nullptr) {}
  ~LocalLockGuard() {
    if (data_ != nullptr) ::LocalUnlock(memory_);
  }
  LocalLockGuard(const LocalLockGuard&) = delete;
  LocalLockGuard& operator=(const LocalLockGuard&) = delete;

  [[nodiscard]] void* Get() const { return data_; }
  [[nodiscard]] SIZE_T ByteCount() const { return data_ != nullptr ? ::LocalSize(memory_) : 0; }

 private:
  HLOCAL memory_;
  void* data_;
};

}  // namespace win
