// The options dialog's layout in twips, as the form was designed, shared by its files.
#pragma once

#include "settings/option_texts.h"
#include "settings/settings_target.h"

namespace settings::options_layout {

// The client area the controls are laid out in; the caption and frame come on top.
inline constexpr int kWidthTwips = 5655, kHeightTwips = 2775;
inline constexpr const wchar_t* kSizes[] = {L"8", L"9", L"10", L"11", L"12", L"14",
                                            L"16", L"18", L"20", L"22", L"24"};

struct LimitRow {
  int slot;
  const wchar_t* label;
  const wchar_t* tip;
  int labelTop, boxTop;  // twips
};
// In the order the boxes are filled, written and applied: characters, bytes, lines.
inline constexpr LimitRow kLimitRows[] = {
    {kLimitCharacters, texts::kLabelCharacters, texts::kTipCharacters, 1005, 960},
    {kLimitBytes, texts::kLabelBytes, texts::kTipBytes, 1365, 1320},
    {kLimitLines, texts::kLabelLines, texts::kTipLines, 1725, 1680},
};

}  // namespace settings::options_layout
