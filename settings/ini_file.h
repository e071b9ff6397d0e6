// settings/ owns the settings file (beside the program, or under %APPDATA%) (when it is read and written, and how)
// and the options dialog. What the settings switch on belongs to the windows that own it.
//
// The four helpers over the Windows INI service. None reports an error: a missing file,
// section or key reads as the default given, and a write that fails is lost.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace settings {

// The settings section: the application title.
inline constexpr wchar_t kSection[] = L"Countora";

// An integer key (core::ParseIniInt), or `defaultValue` when the key, its section or the file
// is missing. An empty value reads as 0.
[[nodiscard]] std::int32_t fGetIniInt(const std::wstring& section, const std::wstring& key,
                                      std::int32_t defaultValue, const std::wstring& path);

// A text key, at most 32,766 units; `defaultValue` when the key is missing. The path comes
// before the default.
[[nodiscard]] std::wstring fGetIniStr(const std::wstring& section, const std::wstring& key,
                                      const std::wstring& path, const std::wstring& defaultValue);

// Replaces the key's value in place, or adds the key (and its section, the file, and the
// file's folder); every other line stays as it is.
void sWriteIni(const std::wstring& section, const std::wstring& key, const std::wstring& value,
               const std::wstring& path);

}  // namespace settings
