// The caret markers in the gutter and the ruler, gutter clicks, and the line routines.
#include "textctl/usr_text_w.h"

namespace textctl {

void UsrTextW::SizeMarkers() {
  const SIZE a = surface_.TextExtent(L"a");
  shpRuler_[0].width = a.cx;
  shpRuler_[0].height = RulerHeight;
  shpRuler_[1].width = GutterWidth;
  shpRuler_[1].height = a.cy;
}

void UsrTextW::TextBoxCaretPosChange() {}

void UsrTextW::PaintSurface(HDC target) const {
  ::BitBlt(target, 0, 0, surface_.Width(), surface_.Height(), surface_.Dc(), 0, 0, SRCCOPY);
}

void UsrTextW::OnSurfaceMouseDown(short button, short shift, float x, float y) {
  host_.OnTextMouseDown(button, shift, x, y);
}

void UsrTextW::OnSurfaceMouseUp(short button, short shift, float x, float y) {
  host_.OnTextMouseUp(button, shift, x, y);
}

int UsrTextW::GetTextBoxLineFromPos(HWND hwnd, int x, int y) const {
  const LRESULT r = ::SendMessageW(hwnd, EM_CHARFROMPOS, 0, MAKELPARAM(x, y));
  return static_cast<int>(HIWORD(r));
}

std::wstring UsrTextW::GetTextBoxLineString(HWND hwnd, int lngLine) const {
  std::wstring buffer(2048, L'\0');
  buffer[0] = static_cast<wchar_t>(2048);
  const LRESULT copied = ::SendMessageW(hwnd, EM_GETLINE, static_cast<WPARAM>(lngLine),
                                        reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return buffer;
}

int UsrTextW::GetTextBoxLineIndex(HWND hwnd, int lngLine) const {
  return static_cast<int>(::SendMessageW(hwnd, EM_LINEINDEX, static_cast<WPARAM>(lngLine), 0));
}

void UsrTextW::sJumpLine(int& lngLine) {
  if (lngLine <= 0) return;
  SetSelStart(GetTextBoxLineIndex(hText_, lngLine - 1));
}

int UsrTextW::GetLine(HWND hwnd) const {
  return static_cast<int>(::SendMessageW(hwnd, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)) + 1;
}

int UsrTextW::GetLineIndex(HWND hwnd, int Line) const {
  return static_cast<int>(::SendMessageW(hwnd, EM_LINEINDEX, static_cast<WPARAM>(Line - 1), 0));
}

int UsrTextW::GetSelStart(HWND hwnd) const {
  DWORD start = 0;
  ::SendMessageW(hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void UsrTextW::GetCaretPosition(HWND hwnd, int& x, int& y) const {
  y = GetLine(hwnd);
  x = GetSelStart(hwnd) - GetLineIndex(hwnd, y) + 1;
}

}  // namespace textctl
