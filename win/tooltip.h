// A tooltip window for a window's controls, so that its creation and TTM_ADDTOOLW live in one
// place. The tooltip is owned by `owner` and destroyed with it, so this class frees nothing.
#pragma once

#include <windows.h>

#include <commctrl.h>

namespace win {

class Tooltip {
 public:
  // A tip that shows even while its owner is inactive. Null (and every Add a no-op) on failure.
  void Create(HWND owner) {
    owner_ = owner;
    tip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
  }
  [[nodiscard]] HWND Get() const { return tip_; }

  // The tooltip keeps its own copy of `text`.
  void Add(HWND control, const wchar_t* text) const {
    if (tip_ == nullptr) return;
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = owner_;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = const_cast<wchar_t*>(text);
    ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }

 private:
  HWND owner_ = nullptr;
  HWND tip_ = nullptr;
};

}  // namespace win
