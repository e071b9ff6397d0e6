// The result panel at the bottom of the main window: the six count boxes with their labels,
// the four counting-option check boxes, the status label and their tooltips.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/count_slot.h"
#include "win/colours.h"
#include "win/gdi.h"
#include "win/screen_dpi.h"
#include "win/subclass.h"
#include "win/tooltip.h"
#include "win/window_base.h"

namespace app {

class ResultPanel : public win::WindowBase {
 public:
  static constexpr int kHeightTwips = 1440;
  static constexpr wchar_t kClassName[] = L"Countora.ResultPanel";

  // Control identifiers: result box n is kBoxId + n, label n kLabelId + n, check box n kCheckId + n.
  static constexpr int kBoxId = 100;
  static constexpr int kLabelId = 200;
  static constexpr int kCheckId = 300;
  static constexpr int kStatusId = 400;

  struct Callbacks {
    std::function<void(int)> checkClicked;  // chk(n) Click
    std::function<void(int)> labelClicked;  // lb(n) Click
    std::function<void(int, bool)> boxFocus;    // txt(n) got (true) or lost the focus
    std::function<void(int, bool)> checkFocus;  // chk(n) got or lost the focus
    std::function<void()> tabOut;  // Tab past the last control or Shift+Tab before the first
  };

  ResultPanel() = default;
  bool Create(HWND parent, Callbacks callbacks);

  [[nodiscard]] int HeightPixels() const { return heightPixels_; }
  [[nodiscard]] HWND Box(int slot) const { return txt_[slot]; }
  [[nodiscard]] HWND Label(int slot) const { return lb_[slot]; }
  [[nodiscard]] HWND Check(int n) const { return chk_[n]; }
  [[nodiscard]] HWND Status() const { return lbl_; }
  [[nodiscard]] HWND Tooltip() const { return tooltip_.Get(); }
  // Gives the focus to the first control in Tab's order (the last one when backwards) that
  // can take it; false when none can.
  bool FocusEnd(bool backwards);

  // What the box shows (read-only boxes: only SetBoxText changes it).
  [[nodiscard]] std::wstring BoxText(int slot) const;
  void SetBoxText(int slot, const std::wstring& text);
  void SetStatus(const wchar_t* text);
  // A status that may be longer than the line's place: the line widens to show it whole.
  void SetLongStatus(const std::wstring& text);
  // The over-limit words of a box's tooltip (empty: none); the lines box keeps its own tip after them.
  void SetBoxTip(int slot, const std::wstring& overLimitWords);
  [[nodiscard]] std::wstring BoxTip(int slot) const { return tooltip_.Text(txt_[slot]); }
  // What a box, a label or a check box shows (focus, over its limit); the colours come from
  // the colour table at paint time.
  [[nodiscard]] win::Paint BoxPaint(int slot) const { return boxPaint_[slot]; }
  void SetBoxPaint(int slot, win::Paint paint);
  void SetLabelPaint(int slot, win::Paint paint);
  void SetCheckPaint(int n, win::Paint paint);
  // The colours painted now: a box's background, a caption's text.
  [[nodiscard]] COLORREF BoxBackColor(int slot) const { return win::ColoursOf(boxPaint_[slot]).back; }
  [[nodiscard]] COLORREF CaptionColor(HWND control) const;
  // The system colours or high contrast changed: new brushes, and everything repaints.
  void ColoursChanged();

  // Twips of the panel's layout to this screen's pixels.
  [[nodiscard]] int Px(int twips) const { return win::DpiScale(twips, dpi_, win::kTwips); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  // Widens a result box, to the right and no further than rightLimit (panel pixels), until its
  // longest possible count fits whole.
  void FitBoxToLongestCount(HWND box, int rightLimit);
  HWND MakeLabel(int id, const wchar_t* text, int leftTwips, int topTwips);
  LRESULT OnCtlColorStatic(HDC dc, HWND control);
  [[nodiscard]] win::Paint CaptionPaintOf(HWND control) const;
  void OnCommand(int id, int code);
  // Tab and Shift+Tab (result_panel_keys.cpp).
  void AttachTabKeys();
  LRESULT TabKeyProc(int index, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void MoveFocusByTab(int from, bool backwards);
  // The first stop after `from` (before it when backwards) that can take the focus gets it.
  bool FocusFrom(int from, bool backwards);

  Callbacks callbacks_;
  int dpi_ = 96;
  int heightPixels_ = 96;
  HWND txt_[kSlotCount] = {};
  HWND lb_[kSlotCount] = {};
  HWND chk_[kCheckCount] = {};
  HWND lbl_ = nullptr;
  win::Tooltip tooltip_;
  win::Paint boxPaint_[kSlotCount] = {};
  std::wstring boxText_[kSlotCount];  // what each read-only box shows, set only by SetBoxText
  std::wstring boxTip_[kSlotCount];   // the over-limit words each box's tip shows
  win::Paint labelPaint_[kSlotCount] = {};
  win::Paint checkPaint_[kCheckCount] = {};
  win::FontOwner font_;
  win::SolidBrushes brushes_;
  // The result boxes column by column, then the check boxes: the order Tab walks.
  static constexpr int kTabStopCount = 6 + kCheckCount;
  HWND tabStops_[kTabStopCount] = {};
  win::Subclass tabKeys_[kTabStopCount];
};

}  // namespace app
