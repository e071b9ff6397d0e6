// A tooltip window for a window's controls, so that its creation and TTM_ADDTOOLW live in one
// place. The tooltip is owned by `owner` and destroyed with it, so this class frees nothing.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace win {

class Tooltip {
 public:
  // A tip that shows even while its owner is inactive. Null (and every Add a no-op) on failure.
  void Create(HWND owner) {
    owner_ = owner;
    tip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
    // A width makes the tip honour line breaks; no tip of ours comes near it.
    if (tip_ != nullptr) ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, kMaxWidthPixels);
  }
  [[nodiscard]] HWND Get() const { return tip_; }

  // The tooltip keeps its own copy of `text`.
  void Add(HWND control, const wchar_t* text) const {
    if (tip_ == nullptr) return;
    TOOLINFOW info = Info(control);
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.lpszText = const_cast<wchar_t*>(text);
    ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  // A new text for a control's tip (copied); an empty text shows no tip.
  void SetText(HWND control, const wchar_t* text) const {
    if (tip_ == nullptr) return;
    TOOLINFOW info = Info(control);
    info.lpszText = const_cast<wchar_t*>(text);
    ::SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  }
  // The control's tip as the tooltip holds it.
  [[nodiscard]] std::wstring Text(HWND control) const {
    if (tip_ == nullptr) return {};
    wchar_t buffer[512] = {};
    TOOLINFOW info = Info(control);
    info.lpszText = buffer;
    ::SendMessageW(tip_, TTM_GETTEXTW, sizeof buffer / sizeof buffer[0], reinterpret_cast<LPARAM>(&info));
    return buffer;
  }

 private:
  static constexpr LPARAM kMaxWidthPixels = 1000;
  [[nodiscard]] TOOLINFOW Info(HWND control) const {
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = owner_;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    return info;
  }

  HWND owner_ = nullptr;
  HWND tip_ = nullptr;
};

}  // namespace win
