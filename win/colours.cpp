// The colour table and the high-contrast flag.
#include "win/colours.h"

#include <cwchar>

namespace win {
namespace {

// A colour: a fixed one, or a system colour index.
struct Ink {
  bool system;
  COLORREF fixed;
  int index;
};
constexpr Ink Sys(int index) { return Ink{true, 0, index}; }
constexpr Ink Fixed(COLORREF colour) { return Ink{false, colour, 0}; }

struct Row {
  Paint element;
  Ink text, back;  // the normal case
  bool opaque;
  Ink contrastText, contrastBack;  // high contrast
  bool contrastOpaque;
};

// Under high contrast the focus is the system's selection pair, and a count over its limit is
// the box's own pair the other way round: visible in every scheme, and unlike the focus.
constexpr Row kTable[] = {
    {Paint::Caption, Sys(COLOR_BTNTEXT), Sys(COLOR_BTNFACE), false, Sys(COLOR_BTNTEXT), Sys(COLOR_BTNFACE), false},
    {Paint::FocusCaption, Fixed(RGB(0, 0, 255)), Sys(COLOR_BTNFACE), false, Sys(COLOR_HIGHLIGHTTEXT),
     Sys(COLOR_HIGHLIGHT), true},
    {Paint::Box, Sys(COLOR_WINDOWTEXT), Sys(COLOR_WINDOW), true, Sys(COLOR_WINDOWTEXT), Sys(COLOR_WINDOW), true},
    {Paint::FocusBox, Sys(COLOR_WINDOWTEXT), Fixed(RGB(170, 255, 255)), true, Sys(COLOR_HIGHLIGHTTEXT),
     Sys(COLOR_HIGHLIGHT), true},
    {Paint::OverLimitBox, Sys(COLOR_WINDOWTEXT), Fixed(RGB(255, 0, 0)), true, Sys(COLOR_WINDOW),
     Sys(COLOR_WINDOWTEXT), true},
    {Paint::Text, Sys(COLOR_WINDOWTEXT), Fixed(RGB(255, 255, 255)), true, Sys(COLOR_WINDOWTEXT), Sys(COLOR_WINDOW),
     true},
    // The verdict says it in words; the colour is for the eye that scans the list.
    {Paint::OverRow, Fixed(RGB(220, 0, 0)), Sys(COLOR_WINDOW), true, Sys(COLOR_WINDOWTEXT), Sys(COLOR_WINDOW), true},
    {Paint::ShortRow, Fixed(RGB(0, 0, 220)), Sys(COLOR_WINDOW), true, Sys(COLOR_WINDOWTEXT), Sys(COLOR_WINDOW), true},
};
constexpr COLORREF kMarker = 0x00FF0000, kContrastMarker = RGB(255, 255, 255);

COLORREF Resolve(const Ink& ink) { return ink.system ? ::GetSysColor(ink.index) : ink.fixed; }

int forced = -1;
int known = -1;  // the system's flag as last read; -1 before the first read

}  // namespace

void ReadHighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  known = ::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                  (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0
              ? 1
              : 0;
}

bool HighContrast() {
  if (forced >= 0) return forced == 1;
  if (known < 0) ReadHighContrast();
  return known == 1;
}

void SetHighContrastForTest(int on) { forced = on; }

Colours ColoursOf(Paint element) {
  const bool contrast = HighContrast();
  for (const Row& row : kTable) {
    if (row.element != element) continue;
    if (contrast) return Colours{Resolve(row.contrastText), Resolve(row.contrastBack), row.contrastOpaque};
    return Colours{Resolve(row.text), Resolve(row.back), row.opaque};
  }
  return Colours{::GetSysColor(COLOR_WINDOWTEXT), ::GetSysColor(COLOR_WINDOW), true};
}

COLORREF MarkerColour() { return HighContrast() ? kContrastMarker : kMarker; }

bool IsColourChange(UINT message, WPARAM wParam, LPARAM lParam) {
  bool change = message == WM_SYSCOLORCHANGE;
  if (message == WM_SETTINGCHANGE) {
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    change = wParam == SPI_SETHIGHCONTRAST ||
             (area != nullptr && std::wcscmp(area, L"WindowsThemeElement") == 0);
  }
  if (change) ReadHighContrast();
  return change;
}

}  // namespace win
