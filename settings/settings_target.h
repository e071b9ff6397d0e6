// What the settings steps and the options dialog read and change: the main window's live
// state. The main window implements it; settings/ never sees the window's own type.
#pragma once

#include <windows.h>

#include <string>

#include "core/settings_values.h"

namespace settings {

// Limits exist for three counts, numbered as their result boxes are (app/count_slot.h, held
// equal by a static_assert in app/main_window_settings.cpp).
inline constexpr int kLimitCharacters = 0;
inline constexpr int kLimitLines = 1;
inline constexpr int kLimitBytes = 2;

class SettingsTarget {
 public:
  virtual ~SettingsTarget() = default;

  [[nodiscard]] virtual HWND Window() const = 0;
  // The least outer size, in pixels, at which the window's layout is usable (the menu, one
  // line of text, the result panel). Only a restored size is held to it: resizing stays free.
  [[nodiscard]] virtual SIZE LeastUsableSize() const = 0;
  // Minimizes or maximizes the window now if it shows, or when it is first shown.
  virtual void SetWindowState(core::WindowState state) = 0;

  [[nodiscard]] virtual float FontSize() const = 0;
  virtual void SetFontSize(float points) = 0;

  // Check box n (0 line breaks, 1 half-width spaces, 2 full-width spaces, 3 tabs): 0, 1 or 2.
  [[nodiscard]] virtual int CheckValue(int n) const = 0;
  // As code sets it: a value that differs runs the box's click handling, which counts.
  virtual void SetCheckValue(int n, int value) = 0;

  // The limit texts; empty means no limit. A new limit shows at the next count, or at
  // ShowLimitColours, which judges the counts shown against the limits without recounting.
  [[nodiscard]] virtual std::wstring Limit(int slot) const = 0;
  virtual void SetLimit(int slot, std::wstring text) = 0;
  virtual void ShowLimitColours() = 0;

  [[nodiscard]] virtual bool Topmost() const = 0;
  virtual void SetTopmost(bool on) = 0;
  [[nodiscard]] virtual bool ClipboardMonitoring() const = 0;
  // Switching on at start-up leaves the clipboard's present text alone.
  virtual void StartClipboardMonitoring() = 0;
  // The Option menu's switch that keeps the text for the next start, as start-up finds it
  // kept; nothing is written or deleted. A change the user makes is saved by SaveKeepText.
  virtual void TakeKeepTextSwitch(bool on) = 0;
};

}  // namespace settings
