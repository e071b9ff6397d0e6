#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "win/ui_font.h"

namespace textctl {

// A font object as stored with a form: kept and saved, never applied.
struct FontDesc {
  std::wstring name = win::kUiFaceName;
  float size = 9.0f;
  int charset = 128;  // SHIFTJIS_CHARSET
  bool bold = false;
  bool italic = false;
  friend bool operator==(const FontDesc& a, const FontDesc& b) {
    return a.name == b.name && a.size == b.size && a.charset == b.charset && a.bold == b.bold &&
           a.italic == b.italic;
  }
};

using PropertyValue = std::variant<std::int32_t, bool, std::wstring, FontDesc>;

// The stored properties of a control, name to value, as its host keeps them with the form.
class PropertyBag {
 public:
  void Write(const std::wstring& name, PropertyValue value) { values_[name] = std::move(value); }
  void Erase(const std::wstring& name) { values_.erase(name); }
  [[nodiscard]] bool Has(const std::wstring& name) const { return values_.count(name) != 0; }

  // The stored value, or `fallback` when it is missing or of another type.
  template <typename T>
  [[nodiscard]] T Read(const std::wstring& name, const T& fallback) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return fallback;
  }

 private:
  std::map<std::wstring, PropertyValue> values_;
};

}  // namespace textctl
