// The INI helpers, on GetPrivateProfileStringW and WritePrivateProfileStringW.
#include "settings/ini_file.h"

#include "core/ini_value.h"
#include "core/settings_values.h"
#include "settings/settings_folder.h"
#include "win/wide.h"

namespace settings {
namespace {

// A default that no value can equal: a value ends at its line break.
constexpr wchar_t kMissing[] = L"\n";

// The value's text, or kMissing when there is no such key.
std::wstring ReadValue(const std::wstring& section, const std::wstring& key, const wchar_t* defaultValue,
                       const std::wstring& path) {
  std::wstring buffer(core::kIniBufferUnits, L'\0');
  ::GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue, buffer.data(),
                             static_cast<DWORD>(core::kIniBufferUnits), path.c_str());
  return win::ToWide(core::IniTextFromBuffer(win::AsU16(buffer)));
}

}  // namespace

std::int32_t fGetIniInt(const std::wstring& section, const std::wstring& key, std::int32_t defaultValue,
                        const std::wstring& path) {
  const std::wstring value = ReadValue(section, key, kMissing, path);
  if (value == kMissing) return defaultValue;
  return core::ParseIniInt(win::AsU16(value));
}

std::wstring fGetIniStr(const std::wstring& section, const std::wstring& key, const std::wstring& path,
                        const std::wstring& defaultValue) {
  return ReadValue(section, key, defaultValue.c_str(), path);
}

void sWriteIni(const std::wstring& section, const std::wstring& key, const std::wstring& value,
               const std::wstring& path) {
  if (::WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str())) return;
  // The folder under %APPDATA% is made on the first write, not at start-up.
  if (MakeFolderOf(path)) ::WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str());
}

}  // namespace settings
