// desktop/ ties the main window to the rest of the desktop: the clipboard viewer chain and the
// clipboard's text, the always-on-top state, and the Help menu's shell opens and version
// message. What the window does with a clipboard text, its menus and its settings stay in app/.
//
// Membership of the clipboard viewer chain for the main window, which hands the viewer the
// chain's messages; the viewer follows the chain and takes in the text of each change.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace desktop {

class ClipboardViewer {
 public:
  // Receives the clipboard's text after each change that holds text.
  using TextHandler = std::function<void(std::wstring text)>;

  ClipboardViewer() = default;
  ~ClipboardViewer() { RemoveHook(); }
  ClipboardViewer(const ClipboardViewer&) = delete;
  ClipboardViewer& operator=(const ClipboardViewer&) = delete;

  // From now on `window` hands this viewer its WM_DRAWCLIPBOARD, WM_CHANGECBCHAIN and
  // WM_DESTROY (ViewerWndProc), until RemoveHook or the window goes. A join asked for earlier
  // is made now. The window is never subclassed: its own procedure routes the messages.
  bool InstallHook(HWND window, TextHandler onText);
  // Leaves the chain if joined; later messages are ignored.
  void RemoveHook();

  // Joins the chain. With takeCurrentText the clipboard's present text is taken in at once;
  // without it only later changes are. Asked before InstallHook, the join waits for it, so the
  // window is never in the chain without passing its messages on.
  void Join(bool takeCurrentText);
  void Leave();

  // The window's chain messages, before its default handling: passes them on along the chain,
  // takes in the text of a change, and leaves the chain on WM_DESTROY, however the window goes.
  void ViewerWndProc(UINT message, WPARAM wParam, LPARAM lParam);

  [[nodiscard]] bool IsJoined() const { return joined_ || joinPending_; }
  [[nodiscard]] HWND NextViewer() const { return hNextViewer_; }

 private:
  void JoinNow(bool takeCurrentText);
  void OnDrawClipboard();

  TextHandler onText_;
  HWND window_ = nullptr;            // borrowed: the window that hands over its messages
  HWND hNextViewer_ = nullptr;       // borrowed: the next window in the chain
  bool joined_ = false;
  bool joinPending_ = false;
  bool pendingTakesText_ = false;
  // While the clipboard still holds what it held at a join that takes no text, its notices
  // (the one that joining sends among them) are not taken in.
  std::optional<DWORD> skipSequence_;
  bool busy_ = false;
  bool changedWhileBusy_ = false;
};

}  // namespace desktop
