// desktop/ ties the main window to the rest of the desktop: the clipboard viewer chain and the
// clipboard's text, the always-on-top state, and the Help menu's shell opens and version
// message. What the window does with a clipboard text, its menus and its settings stay in app/.
//
// Membership of the clipboard viewer chain, and the main window's message hook that follows
// the chain and takes in the text of each change.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "win/subclass.h"

namespace desktop {

class ClipboardViewer {
 public:
  // Receives the clipboard's text after each change that holds text.
  using TextHandler = std::function<void(std::wstring text)>;

  ClipboardViewer() = default;
  ~ClipboardViewer() { RemoveHook(); }
  ClipboardViewer(const ClipboardViewer&) = delete;
  ClipboardViewer& operator=(const ClipboardViewer&) = delete;

  // Installs the message hook on `window` (through win::Subclass); it stays, whether joined or
  // not, until RemoveHook or the window goes. A join asked for earlier is made now.
  bool InstallHook(HWND window, TextHandler onText);
  // Leaves the chain if joined, then gives the window its previous procedure back.
  void RemoveHook();

  // Joins the chain. With takeCurrentText the clipboard's present text is taken in at once;
  // without it only later changes are. Asked before the hook is there, the join waits for the
  // hook, so the window is never in the chain without passing its messages on.
  void Join(bool takeCurrentText);
  void Leave();

  [[nodiscard]] bool IsJoined() const { return joined_ || joinPending_; }
  [[nodiscard]] HWND NextViewer() const { return hNextViewer_; }

 private:
  LRESULT ViewerWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void JoinNow(bool takeCurrentText);
  void OnDrawClipboard();

  win::Subclass hook_;
  TextHandler onText_;
  HWND window_ = nullptr;            // borrowed: the hooked window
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
