// The program's message boxes.
#include "fileio/message_box.h"

namespace fileio {

int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
  return ::MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}

}  // namespace fileio
