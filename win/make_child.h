// The one maker of child controls: a control's class, text, styles, place, identifier and font,
// said by name, then made in one call.
#pragma once

#include <windows.h>

namespace win {

class ChildArgs {
 public:
  explicit ChildArgs(const wchar_t* className) : className_(className) {}
  ChildArgs& Text(const wchar_t* text) {
    text_ = text;
    return *this;
  }
  ChildArgs& Style(DWORD style) {
    style_ = style;
    return *this;
  }
  ChildArgs& ExStyle(DWORD exStyle) {
    exStyle_ = exStyle;
    return *this;
  }
  // Client pixels of the parent; empty until a layout places the control.
  ChildArgs& Bounds(const RECT& bounds) {
    bounds_ = bounds;
    return *this;
  }
  ChildArgs& Id(int id) {
    id_ = id;
    return *this;
  }
  ChildArgs& Font(HFONT font) {
    font_ = font;
    return *this;
  }
  // A control that does not show (a hidden label that names the next control).
  ChildArgs& Hidden() {
    visible_ = false;
    return *this;
  }

 private:
  friend HWND MakeChild(HWND parent, const ChildArgs& args);
  const wchar_t* className_;
  const wchar_t* text_ = L"";
  DWORD style_ = 0;
  DWORD exStyle_ = 0;
  RECT bounds_{0, 0, 0, 0};
  int id_ = -1;
  HFONT font_ = nullptr;
  bool visible_ = true;
};

// A child of `parent` (WS_CHILD, and WS_VISIBLE unless Hidden), given its font; null when the
// control cannot be made.
inline HWND MakeChild(HWND parent, const ChildArgs& args) {
  const DWORD style = WS_CHILD | (args.visible_ ? WS_VISIBLE : 0) | args.style_;
  HWND child =
      ::CreateWindowExW(args.exStyle_, args.className_, args.text_, style, args.bounds_.left, args.bounds_.top,
                        args.bounds_.right - args.bounds_.left, args.bounds_.bottom - args.bounds_.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id_)), ::GetModuleHandleW(nullptr), nullptr);
  if (child != nullptr && args.font_ != nullptr) {
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(args.font_), FALSE);
  }
  return child;
}

}  // namespace win
