// The settings step of start-up, which reads every key once and applies it, and the settings
// step of closing, which writes the keys that closing writes.
#pragma once

#include <optional>
#include <string>

#include "core/manuscript_format.h"
#include "core/sections.h"
#include "settings/settings_target.h"
#include "settings/window_placement.h"

namespace settings {

// The placement of a top-level window: `WinState` always, then, only while the window is
// neither minimized nor maximized, `X`, `Y`, `H`, `W` (outer bounds in twips). Written here,
// beside where LoadSettings reads it.
void sSaveFormPos(HWND window, const std::wstring& section, const std::wstring& path);

// In the order of the key table: placement, window state, font size, the four check boxes,
// the three limits, always-on-top, clipboard monitoring, keeping the text. Each step runs on
// its own: one that fails is skipped and the next one runs.
void LoadSettings(SettingsTarget& target, const std::wstring& iniPath);

// The keep-text switch, written the moment it changes rather than at closing: a text the user
// wants gone must stay gone after a crash.
void SaveKeepText(bool on, const std::wstring& iniPath);

// The placement (sSaveFormPos), the four check boxes, always-on-top and clipboard monitoring.
// Never cancels anything; a failed write is lost.
void SaveSettingsOnClose(const SettingsTarget& target, const std::wstring& iniPath);

// The details window's keys: its place (none until it is first written), whether it was open,
// the page format of its manuscript figures (a side outside 1-200 reads as 20) and the widest
// line in half cells (what is not a whole number from 0 to 2000 reads as none).
struct DetailsSettings {
  std::optional<TwipsBounds> bounds;
  bool open = false;
  core::ManuscriptFormat format;
  std::int32_t lineWidthLimitHalves = 0;
};
[[nodiscard]] DetailsSettings LoadDetailsSettings(const std::wstring& iniPath);
void SaveDetailsSettings(const DetailsSettings& details, const std::wstring& iniPath);

// The 設問 window's keys: its place and whether it was open, as above, and the thresholds of
// an upper limit (a SectionLow above SectionGood is read as SectionGood). Only the place and
// the open flag are written; the thresholds are set by hand.
struct SectionsSettings {
  std::optional<TwipsBounds> bounds;
  bool open = false;
  core::SectionThresholds thresholds;
};
[[nodiscard]] SectionsSettings LoadSectionsSettings(const std::wstring& iniPath);
void SaveSectionsSettings(const SectionsSettings& sections, const std::wstring& iniPath);

}  // namespace settings
