// Reading and changing the text and the selection of the edit window. Positions are UTF-16
// units from 0; they are read through EM_GETSEL's out-parameters, so they are right past 65,535.
#include <algorithm>
#include <vector>

#include "textctl/usr_text_w.h"
#include "win/local_memory.h"
#include "win/wide.h"

namespace textctl {
namespace {

struct Range {
  DWORD start = 0;
  DWORD end = 0;
};

Range GetSelection(HWND hwnd) {
  Range s;
  ::SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s.start), reinterpret_cast<LPARAM>(&s.end));
  return s;
}

}  // namespace

int UsrTextW::TextLength() const {
  return static_cast<int>(::SendMessageW(hText_, WM_GETTEXTLENGTH, 0, 0));
}

std::wstring UsrTextW::Text() const {
  std::wstring text;
  ReadText(text);
  return text;
}

// Calls `use` with the edit window's own buffer when it lends it: a multi-line edit window
// does (UTF-16 for a Unicode window), which saves WM_GETTEXT's copy on every keystroke of a
// long text. Returns false when it does not. ReturnEditBuffer takes the buffer back.
template <typename Use>
static bool WithEditBuffer(HWND edit, int length, Use&& use) {
  const auto buffer = reinterpret_cast<HLOCAL>(::SendMessageW(edit, EM_GETHANDLE, 0, 0));
  if (buffer == nullptr) return false;
  const win::LocalLockGuard lock(buffer);  // the buffer stays the edit window's
  const auto* units = static_cast<const wchar_t*>(lock.Get());
  if (units == nullptr) return false;
  const bool fits = lock.ByteCount() >= static_cast<SIZE_T>(length) * sizeof(wchar_t);
  if (fits) use(std::wstring_view(units, static_cast<std::size_t>(length)));
  return fits;
}

void UsrTextW::ReturnEditBuffer() {
  // Once the buffer has been lent, Wine leaves it to the application when the window goes:
  // a whole text lost on every rebuild. The documented hand-back works on every system: give
  // the window a fresh buffer, which it owns and frees, and free the old one here.
  if (hText_ == nullptr || !multiLine_) return;
  win::LocalMemory lent(reinterpret_cast<HLOCAL>(::SendMessageW(hText_, EM_GETHANDLE, 0, 0)));
  win::LocalMemory fresh(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(wchar_t));
  if (lent.Get() == nullptr || fresh.Get() == nullptr) {
    (void)lent.Release();  // still the window's
    return;
  }
  ::SendMessageW(hText_, EM_SETHANDLE, reinterpret_cast<WPARAM>(fresh.Release()), 0);
}

void UsrTextW::ReadText(std::wstring& out) const {
  if (hText_ == nullptr) {
    out = savedText_;
    return;
  }
  // The length first, then a buffer of that size: the text is never cut. `out` keeps its
  // capacity, so a recount of a long text allocates nothing.
  const int length = TextLength();
  if (length <= 0) {
    out.clear();
    return;
  }
  if (multiLine_ && WithEditBuffer(hText_, length, [&](std::wstring_view units) { out.assign(units); })) {
    return;
  }
  out.assign(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      ::SendMessageW(hText_, WM_GETTEXT, out.size(), reinterpret_cast<LPARAM>(out.data()));
  out.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

void UsrTextW::WithText(const std::function<void(std::wstring_view)>& use) const {
  const int length = hText_ != nullptr ? TextLength() : static_cast<int>(savedText_.size());
  if (hText_ != nullptr && length > 0 && multiLine_ && WithEditBuffer(hText_, length, use)) return;
  if (hText_ == nullptr) {
    use(savedText_);
    return;
  }
  use(Text());
}

void UsrTextW::CountInPlace(const std::function<void(std::wstring_view)>& count) {
  WithText([&](std::wstring_view text) {
    count(text);
    countedLength_ = text.size();
    countedHash_ = core::HashUnits(win::AsU16(text));
  });
}

bool UsrTextW::TextIsCounted() const {
  const int length = hText_ != nullptr ? TextLength() : static_cast<int>(savedText_.size());
  if (length < 0 || static_cast<std::size_t>(length) != countedLength_) return false;
  bool same = false;
  WithText([&](std::wstring_view text) {
    same = text.size() == countedLength_ && core::HashUnits(win::AsU16(text)) == countedHash_;
  });
  return same;
}

bool UsrTextW::TextEquals(std::wstring_view other) const {
  const int length = TextLength();
  if (length < 0 || static_cast<std::size_t>(length) != other.size()) return false;
  bool equal = false;
  if (multiLine_ && WithEditBuffer(hText_, length, [&](std::wstring_view units) { equal = units == other; })) {
    return equal;
  }
  return Text() == other;
}

void UsrTextW::SetText(std::wstring_view New_Text) {
  savedText_.assign(New_Text);  // the edit window takes a text that ends in a NUL
  if (hText_ == nullptr) {
    NotifyChanged(L"Text");
    return;
  }
  SetTerminatedText(savedText_.c_str());
}

void UsrTextW::SetTerminatedText(const wchar_t* text) {
  if (hText_ == nullptr) {
    SetText(text);
    return;
  }
  ::SendMessageW(hText_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  // The edit window holds the text now; a second copy of a long one is not kept beside it.
  std::wstring().swap(savedText_);
  NotifyChanged(L"Text");
}

int UsrTextW::LineCount() const {
  return static_cast<int>(::SendMessageW(hText_, EM_GETLINECOUNT, 0, 0));
}

int UsrTextW::SelStart() const { return static_cast<int>(GetSelection(hText_).start); }

void UsrTextW::SetSelStart(int New_Value) {
  ::SendMessageW(hText_, EM_SETSEL, static_cast<WPARAM>(New_Value), static_cast<LPARAM>(New_Value));
  NotifyChanged(L"SelStart");
}

int UsrTextW::SelLength() const {
  const Range s = GetSelection(hText_);
  return static_cast<int>(s.end - s.start);
}

void UsrTextW::SetSelLength(int New_Value) {
  const int start = SelStart();
  ::SendMessageW(hText_, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + New_Value));
  NotifyChanged(L"SelLength");
}

UsrTextW::SelectionEnds UsrTextW::Selection() {
  const Range s = GetSelection(hText_);
  SelectionEnds ends{s.start, s.end};
  if (s.start != s.end) {
    if (EditOwnsCaret()) {
      POINT caret{};
      const LRESULT atStart = ::SendMessageW(hText_, EM_POSFROMCHAR, s.start, 0);
      if (::GetCaretPos(&caret) && atStart != -1 && static_cast<short>(LOWORD(atStart)) == caret.x &&
          static_cast<short>(HIWORD(atStart)) == caret.y) {
        ends = SelectionEnds{s.end, s.start};
      }
    } else if (std::min(seenSelection_.anchor, seenSelection_.caret) == s.start &&
               std::max(seenSelection_.anchor, seenSelection_.caret) == s.end) {
      ends = seenSelection_;
    }
    // Otherwise the selection was set while the caret was elsewhere: EM_SETSEL puts the caret
    // at its second position, and every setter here passes the higher one second.
  }
  seenSelection_ = ends;
  return ends;
}

void UsrTextW::SetSelection(DWORD anchor, DWORD caret) {
  ::SendMessageW(hText_, EM_SETSEL, static_cast<WPARAM>(anchor), static_cast<LPARAM>(caret));
  // The edit window keeps the positions within the text; the order says which end is the caret.
  const Range s = GetSelection(hText_);
  seenSelection_ = anchor > caret ? SelectionEnds{s.end, s.start} : SelectionEnds{s.start, s.end};
}

std::wstring UsrTextW::SelText() const {
  const Range s = GetSelection(hText_);
  const std::wstring text = Text();
  const std::size_t start = s.start < text.size() ? s.start : text.size();
  const std::size_t end = s.end < text.size() ? s.end : text.size();
  return end > start ? text.substr(start, end - start) : std::wstring();
}

void UsrTextW::SetSelText(std::wstring_view New_SelText) {
  if (host_.DesignMode()) throw PropertyError(kErrorSetNotAllowedAtDesignTime);
  const std::wstring replacement(New_SelText);
  ::SendMessageW(hText_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
  NotifyChanged(L"SelText");
}

void UsrTextW::AddText(std::wstring_view strText) {
  const std::wstring text(strText);
  ::SendMessageW(hText_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  TextBoxScroll();
}

void UsrTextW::SelectAll() {
  ::SetFocus(hText_);
  ::SendMessageW(hText_, EM_SETSEL, 0, -1);
}

std::wstring UsrTextW::UzLeft(std::wstring_view strText, int byteLength) const {
  if (byteLength < 0) throw PropertyError(kErrorInvalidArgument);
  if (strText.empty() || byteLength == 0) return std::wstring();
  const int units = static_cast<int>(strText.size());
  const int byteCount = ::WideCharToMultiByte(932, 0, strText.data(), units, nullptr, 0, nullptr, nullptr);
  std::vector<char> bytes(static_cast<std::size_t>(byteCount > 0 ? byteCount : 0));
  ::WideCharToMultiByte(932, 0, strText.data(), units, bytes.data(), byteCount, nullptr, nullptr);
  const int kept = byteLength < byteCount ? byteLength : byteCount;
  const int wideCount = ::MultiByteToWideChar(932, 0, bytes.data(), kept, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(wideCount > 0 ? wideCount : 0), L'\0');
  ::MultiByteToWideChar(932, 0, bytes.data(), kept, result.data(), wideCount);
  return result;
}

}  // namespace textctl
