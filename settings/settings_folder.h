// Where setting.ini and text.kept live. Beside the program when its folder can be written (a
// portable copy); otherwise, as for a copy installed under Program Files, in
// %APPDATA%\Countora, which is made on the first write.
#pragma once

#include <string>

namespace settings {

inline constexpr wchar_t kSettingsFileName[] = L"setting.ini";
inline constexpr wchar_t kKeptTextFileName[] = L"text.kept";

// The folder of the running program, without a trailing separator.
[[nodiscard]] std::wstring ProgramFolder();

// True when a new file can be made in `folder` (one is made and removed again).
[[nodiscard]] bool CanCreateFileIn(const std::wstring& folder);

// %APPDATA%\Countora (the environment's APPDATA, else the shell's roaming application-data
// folder); empty when neither is known. Nothing is created.
[[nodiscard]] std::wstring AppDataFolder();

// The choice made once at start-up: the program's folder when a file can be made there,
// else AppDataFolder(); the program's folder again when no application-data folder is known.
[[nodiscard]] std::wstring ChooseSettingsFolder();

// Makes the folder of `path` and any missing parents; true when the folder exists afterwards.
bool MakeFolderOf(const std::wstring& path);

}  // namespace settings
