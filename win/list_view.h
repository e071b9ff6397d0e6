// A borrowed list view, so that the LVM_* messages and their casts live in one place.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace win {

class ListView {
 public:
  explicit ListView(HWND list = nullptr) : list_(list) {}
  [[nodiscard]] HWND Get() const { return list_; }

  void SetExtendedStyle(DWORD mask, DWORD style) {
    ::SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, mask, static_cast<LPARAM>(style));
  }
  // Adds a column of `width` pixels; `format` is LVCFMT_LEFT or LVCFMT_RIGHT. False on failure.
  bool InsertColumn(int index, const wchar_t* title, int width, int format) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(title);
    return ::SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)) >= 0;
  }
  // The number of rows of a list that holds no data of its own (LVS_OWNERDATA).
  void SetItemCount(int count, DWORD flags = LVSICF_NOSCROLL) {
    ::SendMessageW(list_, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), static_cast<LPARAM>(flags));
  }
  [[nodiscard]] int ItemCount() const { return static_cast<int>(::SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }
  // The first selected row after `after` (-1: from the top), or -1 when none is.
  [[nodiscard]] int NextSelected(int after = -1) const {
    return static_cast<int>(
        ::SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(after), MAKELPARAM(LVNI_SELECTED, 0)));
  }
  void SetItemState(int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    ::SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  // The row's bounds in the list's client coordinates; false when there is no such row.
  bool ItemRect(int row, RECT& bounds) const {
    bounds = RECT{LVIR_BOUNDS, 0, 0, 0};
    return ::SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds)) != 0;
  }
  // The text of one cell, up to `maxLength` units.
  [[nodiscard]] std::wstring ItemText(int row, int column, int maxLength = 256) const {
    std::wstring text(static_cast<std::size_t>(maxLength) + 1, L'\0');
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    item.cchTextMax = maxLength + 1;
    const LRESULT copied =
        ::SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
  }

 private:
  HWND list_;
};

}  // namespace win
