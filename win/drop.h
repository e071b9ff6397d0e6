// Owner of the HDROP that WM_DROPFILES hands over: the receiver must finish it (DragFinish),
// and the owner does, however the handling ends.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <utility>

namespace win {

class DropHandle {
 public:
  DropHandle() = default;
  explicit DropHandle(HDROP drop) : drop_(drop) {}
  ~DropHandle() { Reset(); }
  DropHandle(const DropHandle&) = delete;
  DropHandle& operator=(const DropHandle&) = delete;
  DropHandle(DropHandle&& other) noexcept : drop_(other.Release()) {}
  DropHandle& operator=(DropHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  [[nodiscard]] HDROP Get() const { return drop_; }
  [[nodiscard]] HDROP Release() { return std::exchange(drop_, nullptr); }
  void Reset(HDROP drop = nullptr) {
    const HDROP old = std::exchange(drop_, drop);
    if (old != nullptr) ::DragFinish(old);
  }

 private:
  HDROP drop_ = nullptr;
};

}  // namespace win
