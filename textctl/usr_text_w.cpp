// The control's life cycle, its stored properties and its plain property setters.
#include "textctl/usr_text_w.h"

#include <windowsx.h>

#include "textctl/module_state.h"

namespace textctl {
namespace {

// A Mode outside 0 to 2 is laid out and drawn as 2.
TextMode ToTextMode(std::int32_t value) {
  switch (value) {
    case 0:
      return TextMode::Plain;
    case 1:
      return TextMode::LineNumbers;
    // Both -1 and 3 end here, so mode_ never holds a number without an enumerator, and Mode()
    // reports 2 for them.
    default:
      return TextMode::LineNumbersAndRuler;
  }
}

}  // namespace

// Built on the first call and then shared by every control in the process: the colours and the
// edit background brush live here, not in the control.
ModuleState& Module() {
  static ModuleState state;
  return state;
}

UsrTextW::UsrTextW(TextHost& host) : host_(host) {}

UsrTextW::~UsrTextW() {
  // The previous procedures go back before the windows go.
  RestoreProcedures();
}

// The stored values go straight into the fields, not through the setters, so loading sends the
// host no PropertyChanged and builds the edit window once, at the end. False means the class, the
// control's window or the edit window could not be made.
bool UsrTextW::Create(HWND parent, int x, int y, int width, int height,
                      const PropertyBag& properties) {
  WNDCLASSEXW wc{};
  wc.style = CS_DBLCLKS;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = nullptr;  // the surface paints everything
  wc.lpszClassName = kClassName;
  if (!RegisterWindowClass(wc)) return false;
  // WS_CLIPCHILDREN keeps the control's own painting off the edit window. With no border style the
  // client area is exactly width by height, the size the surface gets below.
  if (CreateOwnWindow(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width,
                      height, parent, nullptr) == nullptr) {
    return false;
  }
  surface_.Resize(Hwnd(), width, height);

  // Loading the stored properties, in their order, then the edit window.
  Module().backColor = static_cast<COLORREF>(properties.Read<std::int32_t>(L"BackColor", 0x00FFFFFF));
  Module().foreColor = static_cast<COLORREF>(properties.Read<std::int32_t>(L"ForeColor", 0));
  enabled_ = properties.Read<bool>(L"Enabled", true);
  font_ = properties.Read<FontDesc>(L"Font", FontDesc{});
  borderStyle_ = static_cast<short>(properties.Read<std::int32_t>(L"BorderStyle", 0));
  multiLine_ = properties.Read<bool>(L"MultiLine", false);
  wordWrap_ = properties.Read<bool>(L"WordWrap", false);
  maxLength_ = properties.Read<std::int32_t>(L"MaxLength", 0);
  mode_ = ToTextMode(properties.Read<std::int32_t>(L"Mode", 0));
  scrollBars_ = properties.Read<std::int32_t>(L"ScrollBars", 0);
  savedText_ = properties.Read<std::wstring>(L"Text", L"");
  locked_ = properties.Read<bool>(L"Locked", false);
  // This string is only carried from load to save here; it is not applied as a selection. Its
  // default is "0" on both sides, so an untouched value is not written.
  savedSelText_ = properties.Read<std::wstring>(L"SelText", L"0");
  sCreateEdit();
  return hText_ != nullptr;
}

void UsrTextW::WriteProperties(PropertyBag& bag) const {
  auto put = [&bag](const wchar_t* name, PropertyValue value, const PropertyValue& saveDefault) {
    if (value == saveDefault) {
      bag.Erase(name);
    } else {
      bag.Write(name, std::move(value));
    }
  };
  put(L"BackColor", static_cast<std::int32_t>(Module().backColor), std::int32_t{0x00FFFFFF});
  put(L"ForeColor", static_cast<std::int32_t>(Module().foreColor), std::int32_t{0});
  put(L"Enabled", enabled_, true);
  bag.Write(L"Font", font_);
  // Saved with the default 1 but loaded with 0: a 1 is not written and comes back as 0, as
  // the form format always did.
  put(L"BorderStyle", std::int32_t{borderStyle_}, std::int32_t{1});
  put(L"MultiLine", multiLine_, false);
  put(L"WordWrap", wordWrap_, false);
  put(L"MaxLength", std::int32_t{maxLength_}, std::int32_t{0});
  put(L"Mode", static_cast<std::int32_t>(mode_), std::int32_t{0});
  put(L"ScrollBars", std::int32_t{scrollBars_}, std::int32_t{0});
  put(L"Text", Text(), std::wstring());
  put(L"Locked", locked_, false);
  put(L"SelText", savedSelText_, std::wstring(L"0"));
}

void UsrTextW::NotifyChanged(std::wstring_view name) { host_.PropertyChanged(name); }

COLORREF UsrTextW::BackColor() const { return Module().backColor; }
// The colour is shared, so setting it on one control changes what BackColor returns, and what is
// saved, for all of them.
void UsrTextW::SetBackColor(COLORREF New_BackColor) {
  Module().backColor = New_BackColor;
  NotifyChanged(L"BackColor");
}
COLORREF UsrTextW::ForeColor() const { return Module().foreColor; }
void UsrTextW::SetForeColor(COLORREF New_ForeColor) {
  Module().foreColor = New_ForeColor;
  NotifyChanged(L"ForeColor");
}
// Borrowed: the module state owns the brush and WM_DESTROY resets it, so a caller must neither
// delete nor keep it.
HBRUSH UsrTextW::EditBackBrush() const { return Module().editBackBrush.Get(); }

void UsrTextW::SetEnabled(bool New_Enabled) {
  enabled_ = New_Enabled;
  ::EnableWindow(hText_, New_Enabled ? TRUE : FALSE);
  NotifyChanged(L"Enabled");
}

void UsrTextW::SetFontObject(const FontDesc& New_Font) {
  font_ = New_Font;  // kept and saved only; the face on screen is the surface font's
  NotifyChanged(L"Font");
}

// The field is set before sCreateEdit so that the new edit window can be built from it. The host
// is told in between, while the previous edit window is still in place. SetMultiLine, SetWordWrap
// and SetScrollBars keep the same order.
void UsrTextW::SetBorderStyle(short New_BorderStyle) {
  borderStyle_ = New_BorderStyle;
  NotifyChanged(L"BorderStyle");
  sCreateEdit();
}

void UsrTextW::SetMultiLine(bool New_MultiLine) {
  // Thrown before anything changes, so a refused call leaves the field and the edit window as they
  // were.
  if (!host_.DesignMode()) throw PropertyError(kErrorSetNotAllowedAtRunTime);
  multiLine_ = New_MultiLine;
  NotifyChanged(L"MultiLine");
  sCreateEdit();
}

void UsrTextW::SetWordWrap(bool New_WordWrap) {
  wordWrap_ = New_WordWrap;
  NotifyChanged(L"WordWrap");
  sCreateEdit();
}

void UsrTextW::SetScrollBars(int New_ScrollBars) {
  scrollBars_ = New_ScrollBars;
  NotifyChanged(L"ScrollBars");
  sCreateEdit();
}

void UsrTextW::SetLocked(bool New_Locked) {
  locked_ = New_Locked;
  ::SendMessageW(hText_, EM_SETREADONLY, New_Locked ? 1 : 0, 0);
  NotifyChanged(L"Locked");
}

void UsrTextW::SetMaxLength(int New_MaxLength) {
  // A negative limit such as -5 becomes 0, which EM_LIMITTEXT takes as the system's largest limit,
  // not as "no input". The limit holds for typing and pasting; text already there is not cut.
  maxLength_ = New_MaxLength < 0 ? 0 : New_MaxLength;
  ::SendMessageW(hText_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
  NotifyChanged(L"MaxLength");
}

// Only the layout depends on the mode, so the edit window is kept, along with its text and
// selection.
void UsrTextW::SetMode(int New_Value) {
  mode_ = ToTextMode(New_Value);
  NotifyChanged(L"Mode");
  Layout();
}

void UsrTextW::Move(int x, int y, int width, int height) {
  ::MoveWindow(Hwnd(), x, y, width, height, TRUE);
}

// A case that returns has answered the message; one that breaks goes on to DefaultProc.
LRESULT UsrTextW::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the surface covers everything
    case WM_SIZE:
      OnSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_SETFOCUS:
      // The control keeps no focus for itself: typing belongs in the edit window, once there is
      // one.
      if (hText_ != nullptr) ::SetFocus(hText_);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      OnSurfaceMouse(message, wParam, lParam);
      return 0;
    // What the control does for its edit window, from the edit window's build until Terminate.
    case WM_CTLCOLOREDIT:
      if (!editHooked_) break;
      return OnCtlColorEdit(reinterpret_cast<HDC>(wParam));
    case WM_DROPFILES:
      if (!editHooked_) break;
      HandleDrop(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DESTROY:
      if (editHooked_) Module().editBackBrush.Reset();
      // The edit window, a child, goes after this message: its buffer is taken back now.
      ReturnEditBuffer();
      break;
    default:
      break;
  }
  return DefaultProc(message, wParam, lParam);
}

// Mouse buttons over the surface become MouseDown and MouseUp with the forms' button and
// shift numbers: button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl.
void UsrTextW::OnSurfaceMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  const short button = (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)   ? 1
                       : (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) ? 2
                                                                                : 4;
  // Ctrl and Shift together give 1 | 2 = 3. Alt is not reported, as a mouse message's wParam has
  // no flag for it.
  const short shift = static_cast<short>(((wParam & MK_SHIFT) ? 1 : 0) | ((wParam & MK_CONTROL) ? 2 : 0));
  // The signed macros matter: a point left of or above the client area has negative coordinates,
  // and LOWORD would turn -5 into 65531.
  const auto x = static_cast<float>(GET_X_LPARAM(lParam));
  const auto y = static_cast<float>(GET_Y_LPARAM(lParam));
  if (down) {
    OnSurfaceMouseDown(button, shift, x, y);
  } else {
    OnSurfaceMouseUp(button, shift, x, y);
  }
}

void UsrTextW::ColoursChanged() {
  surface_.ColoursChanged();
  Layout();
  TextBoxScroll();
  if (hText_ != nullptr) ::RedrawWindow(hText_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void UsrTextW::OnPaint() {
  win::PaintDC paint(Hwnd());
  PaintSurface(paint.Get());
}

void UsrTextW::OnSize(int width, int height) {
  // The surface gets its new size first, because Layout then works on it.
  surface_.Resize(Hwnd(), width, height);
  Layout();
}

}  // namespace textctl
