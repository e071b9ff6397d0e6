// Reading the settings at start-up and writing them on closing.
#include "settings/settings_steps.h"

#include <iterator>

#include "core/ini_value.h"
#include "settings/ini_file.h"
#include "settings/window_placement.h"
#include "win/each_step.h"

namespace settings {
namespace {

struct CheckKey {
  const wchar_t* key;
  int defaultValue;
};
// chk(0) to chk(3), in the order they are read and written.
constexpr CheckKey kCheckKeys[] = {{L"CrLf", 0}, {L"LSp", 1}, {L"USp", 1}, {L"Tab", 1}};

struct LimitKey {
  const wchar_t* key;
  int slot;
};
// Characters, bytes, lines: the order of the key table.
constexpr LimitKey kLimitKeys[] = {
    {L"AlertM", kLimitCharacters}, {L"AlertB", kLimitBytes}, {L"AlertL", kLimitLines}};

void LoadPlacement(SettingsTarget& target, const std::wstring& path) {
  HWND window = target.Window();
  const TwipsBounds now = WindowBoundsTwips(window);
  TwipsBounds bounds;
  bounds.x = fGetIniInt(kSection, L"X", 0, path);
  bounds.y = fGetIniInt(kSection, L"Y", 0, path);
  bounds.width = fGetIniInt(kSection, L"W", now.width, path);
  bounds.height = fGetIniInt(kSection, L"H", now.height, path);
  PlaceWindowTwips(window, bounds);
}

}  // namespace

void LoadSettings(SettingsTarget& target, const std::wstring& path) {
  win::RunStep(L"placement", [&] { LoadPlacement(target, path); });
  win::RunStep(L"window state", [&] {
    if (const auto state = core::WindowStateFromIni(fGetIniInt(kSection, L"WinState", 0, path))) {
      target.SetWindowState(*state);
    }
  });
  win::RunStep(L"font size", [&] {
    if (const auto size = core::FontSizeFromIni(fGetIniInt(kSection, L"FontSize", 9, path))) {
      target.SetFontSize(*size);
    }
  });
  for (int n = 0; n < static_cast<int>(std::size(kCheckKeys)); ++n) {
    win::RunStep(L"check box", [&] {
      const CheckKey& k = kCheckKeys[n];
      if (const auto value = core::CheckStateFromIni(fGetIniInt(kSection, k.key, k.defaultValue, path))) {
        target.SetCheckValue(n, *value);
      }
    });
  }
  for (const LimitKey& k : kLimitKeys) {
    win::RunStep(L"limit", [&] { target.SetLimit(k.slot, fGetIniStr(kSection, k.key, path, L"")); });
  }
  win::RunStep(L"always on top", [&] {
    if (core::IniIsOn(fGetIniInt(kSection, L"Top", 0, path))) target.SetTopmost(true);
  });
  win::RunStep(L"clipboard monitoring", [&] {
    if (core::IniIsOn(fGetIniInt(kSection, L"Clip", 0, path))) target.StartClipboardMonitoring();
  });
}

void SaveSettingsOnClose(const SettingsTarget& target, const std::wstring& path) {
  win::RunStep(L"placement", [&] { sSaveFormPos(target.Window(), kSection, path); });
  for (int n = 0; n < static_cast<int>(std::size(kCheckKeys)); ++n) {
    win::RunStep(L"check box", [&] {
      sWriteIni(kSection, kCheckKeys[n].key, std::to_wstring(target.CheckValue(n)), path);
    });
  }
  win::RunStep(L"always on top", [&] {
    sWriteIni(kSection, L"Top", std::to_wstring(core::IniOnOff(target.Topmost())), path);
  });
  win::RunStep(L"clipboard monitoring", [&] {
    sWriteIni(kSection, L"Clip", std::to_wstring(core::IniOnOff(target.ClipboardMonitoring())), path);
  });
}

}  // namespace settings
