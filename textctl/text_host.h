// What the text control needs from the window that hosts it.
#pragma once

#include <string>
#include <string_view>

namespace textctl {

class TextHost {
 public:
  // Design mode is off at run time; the MultiLine and SelText setters depend on it.
  [[nodiscard]] virtual bool DesignMode() const { return false; }
  // A stored property changed, so the host can save it with its form.
  virtual void PropertyChanged(std::wstring_view /*name*/) {}
  // The text may have changed by input; the host recounts.
  virtual void RequestCount() = 0;
  // The selection or the caret may have moved: a key, a click or a drag in the edit window, or
  // a selection set by code. Called after many messages; a host that ignores it pays nothing.
  virtual void SelectionMayHaveChanged() {}
  // Ctrl+Tab (or Ctrl+Shift+Tab, backwards) in the edit window, where Tab itself types a tab:
  // the host moves the focus to its next (previous) control.
  virtual void TabOut(bool /*backwards*/) {}
  // A file was dropped on the control (not a folder).
  virtual void ReadTextFile(const std::wstring& path) = 0;
  // Mouse buttons over the control's own surface (gutter and ruler), in surface pixels.
  virtual void OnTextMouseDown(short /*button*/, short /*shift*/, float /*x*/, float /*y*/) {}
  virtual void OnTextMouseUp(short /*button*/, short /*shift*/, float /*x*/, float /*y*/) {}

 protected:
  ~TextHost() = default;
};

}  // namespace textctl
