// The clipboard viewer chain: joining, leaving, and following it.
#include "desktop/clipboard_viewer.h"

#include "desktop/clipboard_text.h"
#include "win/each_step.h"

namespace desktop {

bool ClipboardViewer::InstallHook(HWND window, TextHandler onText) {
  if (window == nullptr) return false;
  onText_ = std::move(onText);
  window_ = window;
  if (joinPending_) {
    joinPending_ = false;
    JoinNow(pendingTakesText_);
  }
  return true;
}

void ClipboardViewer::RemoveHook() {
  Leave();
  window_ = nullptr;
}

void ClipboardViewer::Join(bool takeCurrentText) {
  if (IsJoined()) return;  // a second SetClipboardViewer would make this window its own next
  if (window_ == nullptr) {
    joinPending_ = true;
    pendingTakesText_ = takeCurrentText;
    return;
  }
  JoinNow(takeCurrentText);
}

void ClipboardViewer::JoinNow(bool takeCurrentText) {
  skipSequence_.reset();
  if (!takeCurrentText) skipSequence_ = ::GetClipboardSequenceNumber();
  joined_ = true;
  // The system sends the new viewer a WM_DRAWCLIPBOARD before this returns; the window hands
  // it on to us, so the present text is taken in unless skipped above.
  hNextViewer_ = ::SetClipboardViewer(window_);
}

void ClipboardViewer::Leave() {
  joinPending_ = false;
  if (!joined_) return;
  joined_ = false;
  ::ChangeClipboardChain(window_, hNextViewer_);
  hNextViewer_ = nullptr;
  skipSequence_.reset();
}

void ClipboardViewer::ViewerWndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (window_ == nullptr) return;
  switch (message) {
    case WM_DRAWCLIPBOARD:
      OnDrawClipboard();
      if (hNextViewer_ != nullptr) ::SendMessageW(hNextViewer_, message, wParam, lParam);
      break;
    case WM_CHANGECBCHAIN:
      if (reinterpret_cast<HWND>(wParam) == hNextViewer_) {
        hNextViewer_ = reinterpret_cast<HWND>(lParam);
      } else if (hNextViewer_ != nullptr) {
        ::SendMessageW(hNextViewer_, message, wParam, lParam);
      }
      break;
    case WM_DESTROY:
      Leave();  // however the window goes, it leaves the chain intact behind it
      break;
    default:
      break;
  }
}

void ClipboardViewer::OnDrawClipboard() {
  if (!joined_) return;
  if (skipSequence_) {
    if (::GetClipboardSequenceNumber() == *skipSequence_) return;
    skipSequence_.reset();
  }
  // Replacing the text recounts it, and the recount runs pending messages: a change that
  // arrives then is not handled inside this one but right after it, so none is missed.
  if (busy_) {
    changedWhileBusy_ = true;
    return;
  }
  busy_ = true;
  do {
    changedWhileBusy_ = false;
    // A change without text (an image, files), or a clipboard that cannot be read just now,
    // leaves the text as it is.
    if (std::optional<std::wstring> text = fGetClipText()) {
      win::RunStep(L"clipboard text", [&] { onText_(std::move(*text)); });
    }
  } while (changedWhileBusy_);
  busy_ = false;
}

}  // namespace desktop
