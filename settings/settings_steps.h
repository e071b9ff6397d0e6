// The settings step of start-up, which reads every key once and applies it, and the settings
// step of closing, which writes the keys that closing writes.
#pragma once

#include <string>

#include "settings/settings_target.h"

namespace settings {

// In the order of the key table: placement, window state, font size, the four check boxes,
// the three limits, always-on-top, clipboard monitoring. Each step runs on its own: one that
// fails is skipped and the next one runs.
void LoadSettings(SettingsTarget& target, const std::wstring& iniPath);

// The placement (sSaveFormPos), the four check boxes, always-on-top and clipboard monitoring.
// Never cancels anything; a failed write is lost.
void SaveSettingsOnClose(const SettingsTarget& target, const std::wstring& iniPath);

}  // namespace settings
