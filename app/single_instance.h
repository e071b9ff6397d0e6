// One instance at a time: a second start hands over to the running one and ends.
#pragma once

#include <windows.h>

#include "win/handle.h"

namespace app {

// The previous-instance flag: a named mutex of this program in the user's session. The first
// instance holds it for as long as this object lives.
class InstanceFlag {
 public:
  InstanceFlag();
  [[nodiscard]] bool AnotherIsRunning() const { return anotherIsRunning_; }

 private:
  win::Handle mutex_;
  bool anotherIsRunning_ = false;
};

// Finds the running instance's main window by its class and its exact caption (one that
// carries the monitoring suffix is not found), restores it unless it is visible and not
// minimized, and brings it to the foreground. Nothing happens when no window is found.
void HandOverToRunningInstance();

// Brings a top-level window to the foreground even while another program's window has it:
// this thread's input is attached to that window's thread for the two calls only.
void sForceForeground(HWND window);

}  // namespace app
