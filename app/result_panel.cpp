// The result panel's controls, their colours and their notifications.
#include "app/result_panel.h"

#include <commctrl.h>

#include "app/ui_texts.h"
#include "core/text_stats.h"
#include "win/make_child.h"
#include "win/screen_dpi.h"
#include "win/ui_font.h"
#include "win/window_text.h"

namespace app {
namespace {

// The column right of a box: a box that must grow for its number grows up to it.
enum class NextColumn { Labels, CountOptions };

struct BoxLayout {
  int slot;
  const wchar_t* label;
  const wchar_t* spokenName;  // a hidden label's, where the caption alone is a check box's too
  int labelLeft, labelTop, boxLeft, boxTop;  // twips
  NextColumn next;
};

constexpr BoxLayout kBoxes[] = {
    {kSlotCharacters, texts::kLabelCharacters, nullptr, 120, 165, 960, 120, NextColumn::Labels},
    {kSlotBytes, texts::kLabelBytes, nullptr, 120, 525, 960, 480, NextColumn::Labels},
    {kSlotLines, texts::kLabelLines, nullptr, 120, 885, 960, 840, NextColumn::Labels},
    {kSlotHalfWidthSpaces, texts::kLabelHalfWidthSpaces, texts::kNameHalfWidthSpaces, 2520, 165, 3360, 120,
     NextColumn::CountOptions},
    {kSlotFullWidthSpaces, texts::kLabelFullWidthSpaces, texts::kNameFullWidthSpaces, 2520, 525, 3360, 480,
     NextColumn::CountOptions},
    {kSlotTabs, texts::kLabelTabs, texts::kNameTabs, 2520, 885, 3360, 840, NextColumn::CountOptions},
};
constexpr int kBoxWidth = 975, kBoxHeight = 270;
constexpr int kMiddleColumnLeft = 2520;  // twips: the labels of the space and tab counts
constexpr int kColumnGap = 60;           // twips kept free between a grown box and the next column
// The longest count a box must show whole: a file over 256 MiB is refused, so no count of the
// text area reaches ten digits.
constexpr int kMaxCountDigits = 9;

struct CheckLayout {
  const wchar_t* caption;
  const wchar_t* tip;
  int top;  // twips
};
// In the order of core::CountOptionOf, which says how each starts.
constexpr CheckLayout kChecks[kCheckCount] = {
    {texts::kCheckLineBreaks, texts::kTipLineBreaks, 240},
    {texts::kCheckHalfWidthSpaces, texts::kTipHalfWidthSpaces, 480},
    {texts::kCheckFullWidthSpaces, texts::kTipFullWidthSpaces, 720},
    {texts::kCheckTabs, texts::kTipTabs, 960},
};
constexpr int kCheckLeft = 5160, kCheckWidth = 1215, kCheckHeight = 255;
constexpr int kGroupBoxInset = 10;  // pixels: the group box starts this far left of the check boxes

}  // namespace

bool ResultPanel::Create(HWND parent, Callbacks callbacks) {
  callbacks_ = std::move(callbacks);
  WNDCLASSEXW wc{};
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kClassName;
  if (!RegisterWindowClass(wc)) return false;
  dpi_ = win::ScreenDpi(parent).y;
  heightPixels_ = Px(kHeightTwips);
  if (CreateOwnWindow(WS_EX_CONTROLPARENT, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0,
                      heightPixels_, parent, nullptr) == nullptr) {
    return false;
  }
  CreateControls();
  return true;
}

HWND ResultPanel::MakeLabel(int id, const wchar_t* text, int leftTwips, int topTwips) {
  // Labels size themselves to their caption.
  SIZE extent{0, 0};
  {
    win::WindowDC dc(Hwnd());
    win::SelectGuard select(dc.Get(), font_.Get());
    ::GetTextExtentPoint32W(dc.Get(), text, static_cast<int>(::wcslen(text)), &extent);
  }
  const RECT bounds{Px(leftTwips), Px(topTwips), Px(leftTwips) + extent.cx, Px(topTwips) + extent.cy};
  return win::MakeChild(
      Hwnd(), win::ChildArgs(L"Static").Text(text).Style(SS_NOTIFY | SS_LEFT).Bounds(bounds).Id(id).Font(font_.Get()));
}

void ResultPanel::CreateControls() {
  font_ = win::MakeUiFont(dpi_);
  tooltip_.Create(Hwnd());

  for (int slot = 0; slot < kSlotCount; ++slot) {
    boxPaint_[slot] = win::Paint::Box;
    labelPaint_[slot] = win::Paint::Caption;
  }
  int tabStopCount = 0;
  for (const BoxLayout& b : kBoxes) {
    lb_[b.slot] = MakeLabel(kLabelId + b.slot, b.label, b.labelLeft, b.labelTop);
    // A screen reader names the box by the label right before it.
    if (b.spokenName != nullptr) {
      win::MakeChild(Hwnd(), win::ChildArgs(L"Static").Text(b.spokenName).Style(SS_LEFT | SS_NOPREFIX).Hidden());
    }
    const RECT box{Px(b.boxLeft), Px(b.boxTop), Px(b.boxLeft) + Px(kBoxWidth), Px(b.boxTop) + Px(kBoxHeight)};
    txt_[b.slot] = win::MakeChild(Hwnd(), win::ChildArgs(L"Edit")
                                              .Style(WS_TABSTOP | ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL)
                                              .ExStyle(WS_EX_CLIENTEDGE)
                                              .Bounds(box)
                                              .Id(kBoxId + b.slot)
                                              .Font(font_.Get()));
    const int columnEnd = b.next == NextColumn::Labels ? Px(kMiddleColumnLeft)
                                                       : Px(kCheckLeft) - kGroupBoxInset;
    FitBoxToLongestCount(txt_[b.slot], columnEnd - Px(kColumnGap));
    tabStops_[tabStopCount++] = txt_[b.slot];
  }
  // The limited boxes have tips for their over-limit words; the lines box a tip of its own too.
  for (int slot : {kSlotCharacters, kSlotBytes}) tooltip_.Add(txt_[slot], L"");
  tooltip_.Add(txt_[kSlotLines], texts::kLinesTooltip);

  for (int n = 0; n < kCheckCount; ++n) {
    checkPaint_[n] = win::Paint::Caption;
    // Three states, so that a saved grayed value (2) shows and reads back as such; a click
    // still only checks and unchecks (OnCommand). BS_NOTIFY: without it a button reports no
    // focus changes, and the caption could not show the focus.
    const RECT check{Px(kCheckLeft), Px(kChecks[n].top), Px(kCheckLeft) + Px(kCheckWidth),
                     Px(kChecks[n].top) + Px(kCheckHeight)};
    chk_[n] = win::MakeChild(Hwnd(), win::ChildArgs(L"Button")
                                         .Text(kChecks[n].caption)
                                         .Style(WS_TABSTOP | BS_3STATE | BS_NOTIFY)
                                         .Bounds(check)
                                         .Id(kCheckId + n)
                                         .Font(font_.Get()));
    ::SendMessageW(chk_[n], BM_SETCHECK, core::CountOptionOf(core::CountOptions{}, n) ? BST_CHECKED : BST_UNCHECKED, 0);
    tooltip_.Add(chk_[n], kChecks[n].tip);
    tabStops_[tabStopCount++] = chk_[n];
  }

  const RECT status{Px(75), Px(1245), Px(75) + Px(3000), Px(1245) + Px(195)};
  lbl_ = win::MakeChild(
      Hwnd(), win::ChildArgs(L"Static").Style(SS_LEFT | SS_NOPREFIX).Bounds(status).Id(kStatusId).Font(font_.Get()));
  AttachTabKeys();
}

void ResultPanel::FitBoxToLongestCount(HWND box, int rightLimit) {
  // The widest digit of the box's own font, measured on this screen, times the longest count.
  int digitWidth = 0;
  {
    win::WindowDC dc(box);
    win::SelectGuard select(dc.Get(), font_.Get());
    for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
      SIZE extent{0, 0};
      if (::GetTextExtentPoint32W(dc.Get(), &digit, 1, &extent) && extent.cx > digitWidth) {
        digitWidth = extent.cx;
      }
    }
  }
  RECT outer{}, client{};
  ::GetWindowRect(box, &outer);
  ::GetClientRect(box, &client);
  ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&outer), 2);
  const LRESULT margins = ::SendMessageW(box, EM_GETMARGINS, 0, 0);
  // The frame, the margins the font gave the box, and a pixel for the caret after the last digit.
  const int frame = (outer.right - outer.left) - (client.right - client.left);
  const int needed = kMaxCountDigits * digitWidth + LOWORD(margins) + HIWORD(margins) + frame + 2;
  const int width = outer.right - outer.left;
  if (needed <= width) return;
  // Growing to the right keeps the layout's positions; the next column is never covered.
  const int grown = needed < rightLimit - outer.left ? needed : rightLimit - outer.left;
  if (grown <= width) return;
  ::SetWindowPos(box, nullptr, 0, 0, grown, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring ResultPanel::BoxText(int slot) const { return boxText_[slot]; }

void ResultPanel::SetBoxText(int slot, const std::wstring& text) {
  // Most keystrokes change two of the six numbers; a box showing its number already is left
  // alone rather than redrawn. The text is kept here: asking a box for it costs a message
  // each time, and every recount reads all six and the three limits.
  if (boxText_[slot] == text) return;
  boxText_[slot] = text;
  ::SetWindowTextW(txt_[slot], text.c_str());
}

void ResultPanel::SetStatus(const wchar_t* text) { ::SetWindowTextW(lbl_, text); }

void ResultPanel::SetLongStatus(const std::wstring& text) {
  SIZE extent{0, 0};
  {
    win::WindowDC dc(lbl_);
    win::SelectGuard select(dc.Get(), font_.Get());
    ::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
  }
  RECT line{};
  ::GetWindowRect(lbl_, &line);
  // Only ever wider than the layout's place, so that the usual status line stays as it was.
  if (extent.cx > line.right - line.left) {
    ::SetWindowPos(lbl_, nullptr, 0, 0, extent.cx + 1, line.bottom - line.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ::SetWindowTextW(lbl_, text.c_str());
}

void ResultPanel::SetBoxTip(int slot, const std::wstring& overLimitWords) {
  if (boxTip_[slot] == overLimitWords) return;
  boxTip_[slot] = overLimitWords;
  std::wstring tip = overLimitWords;
  if (slot == kSlotLines) tip = tip.empty() ? texts::kLinesTooltip : tip + L"\n" + texts::kLinesTooltip;
  tooltip_.SetText(txt_[slot], tip.c_str());
}

void ResultPanel::SetBoxPaint(int slot, win::Paint paint) {
  if (boxPaint_[slot] == paint) return;
  boxPaint_[slot] = paint;
  ::InvalidateRect(txt_[slot], nullptr, TRUE);
}

win::Paint ResultPanel::CaptionPaintOf(HWND control) const {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (lb_[slot] != nullptr && lb_[slot] == control) return labelPaint_[slot];
  }
  for (int n = 0; n < kCheckCount; ++n) {
    if (chk_[n] == control) return checkPaint_[n];
  }
  return win::Paint::Caption;
}

COLORREF ResultPanel::CaptionColor(HWND control) const { return win::ColoursOf(CaptionPaintOf(control)).text; }

void ResultPanel::SetLabelPaint(int slot, win::Paint paint) {
  labelPaint_[slot] = paint;
  ::InvalidateRect(lb_[slot], nullptr, TRUE);
}

void ResultPanel::SetCheckPaint(int n, win::Paint paint) {
  checkPaint_[n] = paint;
  ::InvalidateRect(chk_[n], nullptr, TRUE);
}

void ResultPanel::ColoursChanged() {
  brushes_.Clear();
  ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

LRESULT ResultPanel::OnCtlColorStatic(HDC dc, HWND control) {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (txt_[slot] != nullptr && txt_[slot] == control) {
      // Read-only edit boxes ask with WM_CTLCOLORSTATIC; their background is the count's colour.
      const win::Colours colours = win::ColoursOf(boxPaint_[slot]);
      ::SetTextColor(dc, colours.text);
      ::SetBkColor(dc, colours.back);
      return reinterpret_cast<LRESULT>(brushes_.Get(colours.back));
    }
  }
  // Labels, check boxes and the status line: transparent on the panel's face colour, or (a
  // focused caption under high contrast) on their own.
  const win::Colours colours = win::ColoursOf(CaptionPaintOf(control));
  ::SetTextColor(dc, colours.text);
  if (colours.opaque) {
    ::SetBkColor(dc, colours.back);
    return reinterpret_cast<LRESULT>(brushes_.Get(colours.back));
  }
  ::SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

void ResultPanel::OnCommand(int id, int code) {
  if (id >= kCheckId && id < kCheckId + kCheckCount) {
    const int n = id - kCheckId;
    // With BS_NOTIFY the second click of a double click comes as BN_DOUBLECLICKED; it is a
    // click all the same.
    if (code == BN_CLICKED || code == BN_DOUBLECLICKED) {
      // A click checks an unchecked or grayed box and unchecks a checked one.
      const bool checked = ::SendMessageW(chk_[n], BM_GETCHECK, 0, 0) == BST_CHECKED;
      ::SendMessageW(chk_[n], BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
      if (callbacks_.checkClicked) callbacks_.checkClicked(n);
    }
    if (code == BN_SETFOCUS && callbacks_.checkFocus) callbacks_.checkFocus(n, true);
    if (code == BN_KILLFOCUS && callbacks_.checkFocus) callbacks_.checkFocus(n, false);
  } else if (id >= kLabelId && id < kLabelId + kSlotCount) {
    // A double-click does nothing more: its first click has already selected the count.
    if (code == STN_CLICKED && callbacks_.labelClicked) {
      callbacks_.labelClicked(id - kLabelId);
    }
  } else if (id >= kBoxId && id < kBoxId + kSlotCount) {
    if (code == EN_SETFOCUS && callbacks_.boxFocus) callbacks_.boxFocus(id - kBoxId, true);
    if (code == EN_KILLFOCUS && callbacks_.boxFocus) callbacks_.boxFocus(id - kBoxId, false);
  }
}

LRESULT ResultPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    default:
      return DefaultProc(message, wParam, lParam);
  }
}

}  // namespace app
