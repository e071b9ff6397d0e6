// The one owner of a Windows resource with a release call: it releases what it holds when it
// goes or is reset, cannot be copied, can be moved, and knows which value means "none".
#pragma once

#include <utility>

namespace win {

template <typename T>
T NoResource() {
  return nullptr;
}

// `Free` is one of our own functions that calls the system's release (the address of an
// imported system function is no constant for every compiler).
template <typename T, void (*Free)(T), T (*None)() = &NoResource<T>>
class Owner {
 public:
  Owner() = default;
  explicit Owner(T resource) : resource_(resource) {}
  ~Owner() { Reset(); }
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;
  Owner(Owner&& other) noexcept : resource_(other.Release()) {}
  Owner& operator=(Owner&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  [[nodiscard]] T Get() const { return resource_; }
  [[nodiscard]] bool IsValid() const { return resource_ != None(); }
  [[nodiscard]] explicit operator bool() const { return IsValid(); }
  // Hands the resource over; the caller releases it (or the system, having taken it).
  [[nodiscard]] T Release() { return std::exchange(resource_, None()); }
  void Reset(T resource = None()) {
    const T old = std::exchange(resource_, resource);
    if (old != None()) Free(old);
  }

 private:
  T resource_ = None();
};

}  // namespace win
