// Reading the settings at start-up and writing them on closing.
#include "settings/settings_steps.h"

#include <iterator>

#include "core/ini_value.h"
#include "settings/ini_file.h"
#include "settings/settings_keys.h"
#include "settings/window_placement.h"
#include "win/each_step.h"
#include "win/screen_dpi.h"
#include "win/wide.h"

namespace settings {
namespace {

// Measures the window as it stands before anything is moved, because that size serves twice: as
// the default when W or H is missing, and as the replacement when a stored one is too small. X and
// Y fall back to 0.
void LoadPlacement(SettingsTarget& target, const std::wstring& path) {
  HWND window = target.Window();
  const TwipsBounds now = WindowBoundsTwips(window);
  TwipsBounds bounds;
  bounds.x = ReadInt(keys::kX, path).value_or(0);
  bounds.y = ReadInt(keys::kY, path).value_or(0);
  bounds.width = ReadInt(keys::kW, now.width, path).value_or(now.width);
  bounds.height = ReadInt(keys::kH, now.height, path).value_or(now.height);
  // A width or height too small to use (a hand-edited 0, say, gave a window that could hardly
  // be seen or grabbed) is the first start's instead.
  const SIZE least = target.LeastUsableSize();
  // The file holds twips but the least size is in pixels, so each side is converted first with its
  // own axis's resolution: 6675 twips at 96 dpi are 445 pixels. The sides are judged apart, so a
  // bad height leaves a good width as stored.
  const win::Dpi dpi = win::ScreenDpi(window);
  if (core::TwipsToPixels(bounds.width, dpi.x) < least.cx) bounds.width = now.width;
  if (core::TwipsToPixels(bounds.height, dpi.y) < least.cy) bounds.height = now.height;
  PlaceWindowTwips(window, bounds);
}

}  // namespace

void sSaveFormPos(HWND window, const std::wstring& section, const std::wstring& path) {
  const core::WindowState state = CurrentWindowState(window);
  sWriteIni(section, keys::kWinState.name, std::to_wstring(static_cast<int>(state)), path);
  // The rectangle of a minimized or maximized window is not the place it returns to. Leaving here
  // keeps the X, Y, H and W of the last close in the normal state, so the next start still has a
  // size to restore to.
  if (state != core::WindowState::Normal) return;
  const TwipsBounds bounds = WindowBoundsTwips(window);
  sWriteIni(section, keys::kX.name, std::to_wstring(bounds.x), path);
  sWriteIni(section, keys::kY.name, std::to_wstring(bounds.y), path);
  sWriteIni(section, keys::kH.name, std::to_wstring(bounds.height), path);
  sWriteIni(section, keys::kW.name, std::to_wstring(bounds.width), path);
}

void LoadSettings(SettingsTarget& target, const std::wstring& path) {
  // Placement comes before the window state: LoadPlacement measures the window and moves it, and
  // on a window already maximized it would take the maximized size for the first start's.
  win::RunStep(L"placement", [&] { LoadPlacement(target, path); });
  win::RunStep(L"window state", [&] {
    // The key's range skips anything outside 0 to 2, so the cast meets only those three numbers; a
    // stored 7 leaves the state alone. A missing key reads as 0 and is still applied.
    if (const auto state = ReadInt(keys::kWinState, path)) target.SetWindowState(static_cast<core::WindowState>(*state));
  });
  win::RunStep(L"font size", [&] {
    // A stored 0 is skipped and the present size stays, while one above the maximum is applied as
    // the maximum.
    if (const auto size = ReadInt(keys::kFontSize, path)) target.SetFontSize(static_cast<float>(*size));
  });
  for (int n = 0; n < static_cast<int>(std::size(keys::kChecks)); ++n) {
    win::RunStep(L"check box", [&] {
      if (const auto value = ReadInt(keys::kChecks[n], path)) target.SetCheckValue(n, *value);
    });
  }
  // Characters, bytes, lines: the order of the key table.
  for (int slot : {kLimitCharacters, kLimitBytes, kLimitLines}) {
    // The slot indexes both the key table and the target, so the two numberings must agree. The
    // text is handed over as it was read, without being checked as a number.
    win::RunStep(L"limit", [&] { target.SetLimit(slot, ReadText(keys::kLimits[slot], path)); });
  }
  win::RunStep(L"always on top", [&] {
    // Only "on" is acted upon here and for the clipboard below; "off" leaves the window as it was
    // made. The keep-text switch is passed both ways, since its default is on and an "off" has to
    // be told.
    if (ReadOnOff(keys::kTop, path)) target.SetTopmost(true);
  });
  win::RunStep(L"clipboard monitoring", [&] {
    if (ReadOnOff(keys::kClip, path)) target.StartClipboardMonitoring();
  });
  win::RunStep(L"keep text", [&] { target.TakeKeepTextSwitch(ReadOnOff(keys::kKeepText, path)); });
}

void SaveKeepText(bool on, const std::wstring& path) { WriteOnOff(keys::kKeepText, on, path); }

// Font size, limits and the keep-text switch are not written here, so closing leaves those keys as
// the file has them.
void SaveSettingsOnClose(const SettingsTarget& target, const std::wstring& path) {
  win::RunStep(L"placement", [&] { sSaveFormPos(target.Window(), kSection, path); });
  for (int n = 0; n < static_cast<int>(std::size(keys::kChecks)); ++n) {
    win::RunStep(L"check box", [&] { WriteInt(keys::kChecks[n], target.CheckValue(n), path); });
  }
  win::RunStep(L"always on top", [&] { WriteOnOff(keys::kTop, target.Topmost(), path); });
  win::RunStep(L"clipboard monitoring", [&] { WriteOnOff(keys::kClip, target.ClipboardMonitoring(), path); });
}

DetailsSettings LoadDetailsSettings(const std::wstring& path) {
  DetailsSettings details;
  const auto x = ReadInt(keys::kDetailX, path);
  const auto y = ReadInt(keys::kDetailY, path);
  const auto width = ReadInt(keys::kDetailW, path);
  const auto height = ReadInt(keys::kDetailH, path);
  // The place counts only as a whole. A missing key or a width below 1 gives nothing, so a file
  // with DetailX, DetailY and DetailH but DetailW=0 leaves the bounds empty rather than half
  // filled.
  if (x && y && width && height) details.bounds = TwipsBounds{*x, *y, *width, *height};
  details.open = ReadOnOff(keys::kDetail, path);
  // An outside value comes back as the default, not as nothing: PageCols=250 gives 20 columns.
  details.format = core::ManuscriptFormatFromSettings(ReadInt(keys::kPageCols, path).value_or(0),
                                                      ReadInt(keys::kPageRows, path).value_or(0));
  const std::int32_t none = keys::kLineWidthLimit.defaultValue;
  // Read as text because ReadInt would accept leading digits. Text that is no whole number leaves
  // this empty, and a number such as 2001 parses but is turned down by the range; both end as 0,
  // no limit.
  const std::optional<std::int32_t> kept = core::ParseIniWholeNumber(win::AsU16(ReadText(keys::kLineWidthLimit, path)));
  details.lineWidthLimitHalves =
      kept ? core::JudgeIniInt(*kept, keys::kLineWidthLimit.range, none).value_or(none) : none;
  return details;
}

void SaveDetailsSettings(const DetailsSettings& details, const std::wstring& path) {
  // Without bounds the four place keys are left untouched, not cleared, so an earlier place
  // survives.
  if (details.bounds) {
    WriteInt(keys::kDetailX, details.bounds->x, path);
    WriteInt(keys::kDetailY, details.bounds->y, path);
    WriteInt(keys::kDetailW, details.bounds->width, path);
    WriteInt(keys::kDetailH, details.bounds->height, path);
  }
  WriteOnOff(keys::kDetail, details.open, path);
  WriteInt(keys::kPageCols, details.format.columns, path);
  WriteInt(keys::kPageRows, details.format.rows, path);
  WriteInt(keys::kLineWidthLimit, details.lineWidthLimitHalves, path);
}

SectionsSettings LoadSectionsSettings(const std::wstring& path) {
  SectionsSettings sections;
  const auto x = ReadInt(keys::kSectionX, path);
  const auto y = ReadInt(keys::kSectionY, path);
  const auto width = ReadInt(keys::kSectionW, path);
  const auto height = ReadInt(keys::kSectionH, path);
  if (x && y && width && height) sections.bounds = TwipsBounds{*x, *y, *width, *height};
  sections.open = ReadOnOff(keys::kSectionOpen, path);
  sections.thresholds.good = ReadInt(keys::kSectionGood, path).value_or(keys::kSectionGood.defaultValue);
  const int low = ReadInt(keys::kSectionLow, path).value_or(keys::kSectionLow.defaultValue);
  // The lower threshold may not pass the upper one, so the upper is read first. With
  // SectionGood=70 and no SectionLow, the default 80 is brought down to 70, and no percentage lies
  // between the two.
  sections.thresholds.low = low < sections.thresholds.good ? low : sections.thresholds.good;
  return sections;
}

void SaveSectionsSettings(const SectionsSettings& sections, const std::wstring& path) {
  // As for the details window, no bounds means that the stored place stays.
  if (sections.bounds) {
    WriteInt(keys::kSectionX, sections.bounds->x, path);
    WriteInt(keys::kSectionY, sections.bounds->y, path);
    WriteInt(keys::kSectionW, sections.bounds->width, path);
    WriteInt(keys::kSectionH, sections.bounds->height, path);
  }
  WriteOnOff(keys::kSectionOpen, sections.open, path);
}

}  // namespace settings
