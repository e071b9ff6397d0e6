// The accessibility naming rule over a window's controls.
#include "accessible_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "win/window_text.h"

namespace testing_support {
namespace {

// Converts in two calls, the first only measuring. The explicit length means no terminator is
// counted, and empty text or a failed conversion gives an empty string.
std::string Utf8(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  ::GetClassNameW(hwnd, name, 64);
  return name;
}

// A caption as it is read: the mnemonic's ampersand is not spoken.
std::wstring Spoken(HWND hwnd, bool prefixes) {
  std::wstring text = win::WindowText(hwnd), spoken;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skipping the ampersand and then adding whatever follows makes a doubled one come out once:
    // "A && &B" is read as "A & B". An ampersand at the very end has nothing to mark and is kept.
    if (prefixes && text[i] == L'&' && i + 1 < text.size()) ++i;
    spoken += text[i];
  }
  return spoken;
}

bool IsButtonClass(const std::wstring& name) { return _wcsicmp(name.c_str(), L"Button") == 0; }

void Collect(HWND parent, std::vector<NamedControl>& out) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // Skips the whole subtree too. With a hidden `top` nothing is collected, since visibility also
    // depends on the parents.
    if (!::IsWindowVisible(child)) continue;
    const std::wstring cls = ClassOf(child);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_STYLE));
    if (IsButtonClass(cls)) {
      // The button type is a number in the low bits, not a flag, so the masked value is compared
      // whole.
      if ((style & BS_TYPEMASK) != BS_GROUPBOX) out.push_back({child, cls, Spoken(child, true)});
      continue;
    }
    const bool edit = _wcsicmp(cls.c_str(), L"Edit") == 0;
    const bool combo = _wcsicmp(cls.c_str(), L"ComboBox") == 0;
    const bool list = _wcsicmp(cls.c_str(), L"SysListView32") == 0;
    if (edit || combo || list) {
      std::wstring name;
      // Only the sibling directly before counts; another window in between leaves the name empty.
      HWND before = ::GetWindow(child, GW_HWNDPREV);
      if (before != nullptr && _wcsicmp(ClassOf(before).c_str(), L"Static") == 0) {
        const auto labelStyle = static_cast<DWORD>(::GetWindowLongPtrW(before, GWL_STYLE));
        name = Spoken(before, (labelStyle & SS_NOPREFIX) == 0);
      }
      out.push_back({child, cls, name});
      continue;  // a combo box's edit and a list's header are parts of it
    }
    // Other windows are not listed themselves, but their children are, at this place in the order.
    Collect(child, out);
  }
}

}  // namespace

std::vector<NamedControl> ReachableControls(HWND top) {
  std::vector<NamedControl> controls;
  Collect(top, controls);
  return controls;
}

void ExpectEveryControlNamed(HWND top, const char* what) {
  SCOPED_TRACE(what);
  const std::vector<NamedControl> controls = ReachableControls(top);
  // Without this, a window with no controls found would pass unchecked.
  EXPECT_FALSE(controls.empty());
  std::map<std::wstring, int> seen;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const NamedControl& c = controls[i];
    EXPECT_FALSE(c.name.empty()) << "control " << i << " (" << Utf8(c.className) << ", id "
                                 << ::GetDlgCtrlID(c.control) << ") has no name";
    // Already reported; a second empty name would otherwise also count as a duplicate.
    if (c.name.empty()) continue;
    // The map keeps the first index, so with one name at 0, 3 and 5 both later ones are reported
    // against 0.
    const auto [at, fresh] = seen.emplace(c.name, static_cast<int>(i));
    EXPECT_TRUE(fresh) << "controls " << at->second << " and " << i << " are both named \""
                       << Utf8(c.name) << "\"";
  }
}

}  // namespace testing_support
