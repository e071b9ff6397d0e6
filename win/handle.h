// Owner of a kernel handle. CreateFileW fails with INVALID_HANDLE_VALUE, most other calls with
// a null handle: the owner type says which value means "none".
#pragma once

#include <windows.h>

#include <utility>

namespace win {

template <HANDLE (*NoneValue)()>
class KernelHandle {
 public:
  KernelHandle() = default;
  explicit KernelHandle(HANDLE handle) : handle_(handle) {}
  ~KernelHandle() { Reset(); }
  KernelHandle(const KernelHandle&) = delete;
  KernelHandle& operator=(const KernelHandle&) = delete;
  KernelHandle(KernelHandle&& other) noexcept : handle_(other.Release()) {}
  KernelHandle& operator=(KernelHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  [[nodiscard]] HANDLE Get() const { return handle_; }
  [[nodiscard]] bool IsValid() const { return handle_ != NoneValue(); }
  [[nodiscard]] HANDLE Release() { return std::exchange(handle_, NoneValue()); }
  void Reset(HANDLE handle = NoneValue()) {
    const HANDLE old = std::exchange(handle_, handle);
    if (old != NoneValue()) ::CloseHandle(old);
  }

 private:
  HANDLE handle_ = NoneValue();
};

inline HANDLE NullHandle() { return nullptr; }
inline HANDLE InvalidHandle() { return INVALID_HANDLE_VALUE; }

using FileHandle = KernelHandle<&InvalidHandle>;  // CreateFileW
using Handle = KernelHandle<&NullHandle>;         // CreateMutexW, CreateEventW, ...

}  // namespace win
