// Reading and writing the keys of the table, in the settings section, through the INI helpers.
#include "settings/settings_keys.h"

#include "core/ini_value.h"
#include "settings/ini_file.h"

namespace settings {

std::optional<std::int32_t> ReadInt(const Key& key, const std::wstring& path) {
  return ReadInt(key, key.defaultValue, path);
}

// The default is judged by the range like a stored value: a missing `DetailX` yields kMissing, one
// below kAnyStored's minimum, so the result is empty.
std::optional<std::int32_t> ReadInt(const Key& key, std::int32_t defaultValue, const std::wstring& path) {
  return core::JudgeIniInt(fGetIniInt(kSection, key.name, defaultValue, path), key.range, defaultValue);
}

// An empty value reads as 0, hence off, even for `KeepText`, whose default of -1 turns a missing
// key on.
bool ReadOnOff(const Key& key, const std::wstring& path) {
  return core::IniIsOn(fGetIniInt(kSection, key.name, key.defaultValue, path));
}

// Ignores key.defaultValue; a missing key and an empty value look alike to the caller.
std::wstring ReadText(const Key& key, const std::wstring& path) {
  return fGetIniStr(kSection, key.name, path, L"");
}

// The range is not checked here, only when the value is read back.
void WriteInt(const Key& key, std::int32_t value, const std::wstring& path) {
  sWriteIni(kSection, key.name, std::to_wstring(value), path);
}

void WriteOnOff(const Key& key, bool on, const std::wstring& path) {
  sWriteIni(kSection, key.name, std::to_wstring(core::IniOnOff(on)), path);
}

void WriteText(const Key& key, const std::wstring& value, const std::wstring& path) {
  sWriteIni(kSection, key.name, value, path);
}

}  // namespace settings
