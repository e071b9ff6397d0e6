// Attaching this thread's input state to another thread's, for as long as the owner lives.
#pragma once

#include <windows.h>

namespace win {

class ThreadInputAttachment {
 public:
  ThreadInputAttachment(DWORD thread, DWORD otherThread)
      : thread_(thread), otherThread_(otherThread),
        attached_(::AttachThreadInput(thread, otherThread, TRUE) != FALSE) {}
  ~ThreadInputAttachment() {
    if (attached_) ::AttachThreadInput(thread_, otherThread_, FALSE);
  }
  ThreadInputAttachment(const ThreadInputAttachment&) = delete;
  ThreadInputAttachment& operator=(const ThreadInputAttachment&) = delete;

  [[nodiscard]] bool IsAttached() const { return attached_; }

 private:
  DWORD thread_;
  DWORD otherThread_;
  bool attached_;
};

}  // namespace win
