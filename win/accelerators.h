// Owner of an accelerator table made at run time (CreateAcceleratorTableW): destroyed when
// its owner goes. Tables loaded from resources are the system's and need no owner.
#pragma once

#include <windows.h>

#include <utility>

namespace win {

class AcceleratorTable {
 public:
  AcceleratorTable() = default;
  explicit AcceleratorTable(HACCEL table) : table_(table) {}
  ~AcceleratorTable() { Reset(); }
  AcceleratorTable(const AcceleratorTable&) = delete;
  AcceleratorTable& operator=(const AcceleratorTable&) = delete;
  AcceleratorTable(AcceleratorTable&& other) noexcept : table_(other.Release()) {}
  AcceleratorTable& operator=(AcceleratorTable&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  [[nodiscard]] HACCEL Get() const { return table_; }
  [[nodiscard]] HACCEL Release() { return std::exchange(table_, nullptr); }
  void Reset(HACCEL table = nullptr) {
    const HACCEL old = std::exchange(table_, table);
    if (old != nullptr) ::DestroyAcceleratorTable(old);
  }

 private:
  HACCEL table_ = nullptr;
};

}  // namespace win
