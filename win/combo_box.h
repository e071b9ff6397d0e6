// A borrowed combo box, so that the CB_* messages and their casts live in one place.
#pragma once

#include <windows.h>

#include <string>

namespace win {

class ComboBox {
 public:
  explicit ComboBox(HWND box = nullptr) : box_(box) {}
  [[nodiscard]] HWND Get() const { return box_; }

  // The new item's index, or -1 when it could not be added.
  int Add(const wchar_t* text) { return Index(::SendMessageW(box_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  // Takes every item out.
  void Clear() { ::SendMessageW(box_, CB_RESETCONTENT, 0, 0); }
  [[nodiscard]] int Count() const { return Index(::SendMessageW(box_, CB_GETCOUNT, 0, 0)); }
  // The index of the item that reads exactly `text` (case aside), or -1.
  [[nodiscard]] int FindExact(const wchar_t* text) const {
    return Index(::SendMessageW(box_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
  }
  // The selected item's index, or -1 when none is.
  [[nodiscard]] int Selection() const { return Index(::SendMessageW(box_, CB_GETCURSEL, 0, 0)); }
  // Selects item `index`; -1 selects none.
  void Select(int index) { ::SendMessageW(box_, CB_SETCURSEL, static_cast<WPARAM>(index), 0); }
  [[nodiscard]] std::wstring ItemText(int index) const {
    const LRESULT length = ::SendMessageW(box_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        ::SendMessageW(box_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
  }
  void ShowDropDown(bool show) { ::SendMessageW(box_, CB_SHOWDROPDOWN, show ? TRUE : FALSE, 0); }

 private:
  static int Index(LRESULT result) { return result < 0 ? -1 : static_cast<int>(result); }

  HWND box_;
};

}  // namespace win
