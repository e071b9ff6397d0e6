// The one table of the settings file's keys: each key's name, kind, default and accepted range.
// Every reader and writer of the file goes through it and the functions below.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/line_width.h"
#include "core/settings_values.h"
#include "core/text_stats.h"

namespace settings {

enum class KeyKind {
  Integer,  // decimal text, read as core::ParseIniInt reads it and judged by the key's range
  OnOff,    // any non-zero value is on; written as -1 (on) or 0 (off)
  Text,     // the value as it stands, at most 32,766 units; the default is empty
};

struct Key {
  const wchar_t* name;
  KeyKind kind;
  std::int32_t defaultValue = 0;
  core::IniRange range = {};
};

namespace keys {

using core::OutOfRange;
constexpr core::IniRange SkipOutside(std::int32_t minimum, std::int32_t maximum) {
  return {minimum, maximum, OutOfRange::Skip, OutOfRange::Skip};
}
// A default no stored value is read as: the key is missing, so its reader gives nothing.
inline constexpr std::int32_t kMissing = std::numeric_limits<std::int32_t>::min();
inline constexpr core::IniRange kAnyStored = SkipOutside(kMissing + 1, std::numeric_limits<std::int32_t>::max());
inline constexpr core::IniRange kAnyPositive = SkipOutside(1, std::numeric_limits<std::int32_t>::max());

// The main window: outer bounds in twips and its state (0 normal, 1 minimized, 2 maximized).
// W and H default to the size the window is first made with, which it takes from here.
inline constexpr Key kX{L"X", KeyKind::Integer, 0};
inline constexpr Key kY{L"Y", KeyKind::Integer, 0};
inline constexpr Key kW{L"W", KeyKind::Integer, 6675};
inline constexpr Key kH{L"H", KeyKind::Integer, 4035};
inline constexpr Key kWinState{L"WinState", KeyKind::Integer, 0, SkipOutside(0, 2)};
// Points. Sizes outside the dialog's list are applied too; below one point is no size at all.
inline constexpr Key kFontSize{
    L"FontSize", KeyKind::Integer, 9, {1, core::kMaxFontSize, OutOfRange::Skip, OutOfRange::Clamp}};
// chk(0) to chk(3): 0 unchecked, 1 checked, 2 grayed; by default as core::CountOptions{} starts.
constexpr std::int32_t CheckDefault(int box) { return core::CountOptionOf(core::CountOptions{}, box) ? 1 : 0; }
inline constexpr Key kChecks[] = {
    {L"CrLf", KeyKind::Integer, CheckDefault(0), SkipOutside(0, 2)},
    {L"LSp", KeyKind::Integer, CheckDefault(1), SkipOutside(0, 2)},
    {L"USp", KeyKind::Integer, CheckDefault(2), SkipOutside(0, 2)},
    {L"Tab", KeyKind::Integer, CheckDefault(3), SkipOutside(0, 2)},
};
// The limits of the character, line and byte counts, indexed by their slots (kLimitCharacters,
// kLimitLines, kLimitBytes); empty means no limit.
inline constexpr Key kLimits[] = {
    {L"AlertM", KeyKind::Text},
    {L"AlertL", KeyKind::Text},
    {L"AlertB", KeyKind::Text},
};
inline constexpr Key kTop{L"Top", KeyKind::OnOff, 0};
inline constexpr Key kClip{L"Clip", KeyKind::OnOff, 0};
// Whether the text is kept for the next start.
inline constexpr Key kKeepText{L"KeepText", KeyKind::OnOff, -1};

// The details window: outer bounds in twips, each missing until it is first written, and
// whether it was open.
inline constexpr Key kDetailX{L"DetailX", KeyKind::Integer, kMissing, kAnyStored};
inline constexpr Key kDetailY{L"DetailY", KeyKind::Integer, kMissing, kAnyStored};
inline constexpr Key kDetailW{L"DetailW", KeyKind::Integer, kMissing, kAnyPositive};
inline constexpr Key kDetailH{L"DetailH", KeyKind::Integer, kMissing, kAnyPositive};
inline constexpr Key kDetail{L"Detail", KeyKind::OnOff, 0};
// The page format of the manuscript figures: columns and rows, 1 to 200 each.
inline constexpr Key kPageCols{
    L"PageCols", KeyKind::Integer, 20, {1, 200, OutOfRange::Default, OutOfRange::Default}};
inline constexpr Key kPageRows{
    L"PageRows", KeyKind::Integer, 20, {1, 200, OutOfRange::Default, OutOfRange::Default}};
// The details window's widest line in half cells (27 for 13.5), 0 for none. Read whole: a value
// that is not a whole number ("1e9", "13.5") is none, not its leading digits.
inline constexpr Key kLineWidthLimit{L"LineWidthLimit", KeyKind::Integer, 0,
                                     {0, static_cast<std::int32_t>(core::kMaxLineWidthHalves), OutOfRange::Default,
                                      OutOfRange::Default}};

// The 設問 window: its place and whether it was open, as the details window's; the percents of
// an upper limit from which an answer is 十分 and やや不足, 1 to 100 each.
inline constexpr Key kSectionX{L"SectionX", KeyKind::Integer, kMissing, kAnyStored};
inline constexpr Key kSectionY{L"SectionY", KeyKind::Integer, kMissing, kAnyStored};
inline constexpr Key kSectionW{L"SectionW", KeyKind::Integer, kMissing, kAnyPositive};
inline constexpr Key kSectionH{L"SectionH", KeyKind::Integer, kMissing, kAnyPositive};
inline constexpr Key kSectionOpen{L"SectionOpen", KeyKind::OnOff, 0};
inline constexpr Key kSectionGood{
    L"SectionGood", KeyKind::Integer, 90, {1, 100, OutOfRange::Default, OutOfRange::Default}};
inline constexpr Key kSectionLow{
    L"SectionLow", KeyKind::Integer, 80, {1, 100, OutOfRange::Default, OutOfRange::Default}};

}  // namespace keys

// Readers: a missing key (or section, or file) reads as the key's default. An integer key gives
// nothing when its range says to skip the value read.
[[nodiscard]] std::optional<std::int32_t> ReadInt(const Key& key, const std::wstring& path);
// The same with the default given, for keys whose default is only known at the time (W, H).
[[nodiscard]] std::optional<std::int32_t> ReadInt(const Key& key, std::int32_t defaultValue,
                                                  const std::wstring& path);
[[nodiscard]] bool ReadOnOff(const Key& key, const std::wstring& path);
[[nodiscard]] std::wstring ReadText(const Key& key, const std::wstring& path);

// Writers; a write that fails is lost.
void WriteInt(const Key& key, std::int32_t value, const std::wstring& path);
void WriteOnOff(const Key& key, bool on, const std::wstring& path);
void WriteText(const Key& key, const std::wstring& value, const std::wstring& path);

}  // namespace settings
