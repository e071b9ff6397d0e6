// Writes the kept text on a worker thread, so typing never waits for the disk. The caller
// hands over a copy of the text; a copy not yet started is replaced by a newer one, so a
// burst of changes costs one write.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/kept_text.h"
#include "fileio/system_error.h"

namespace fileio {

class KeptTextWriter {
 public:
  KeptTextWriter() = default;
  // Finishes the write under way (a file is never left half-moved) and drops a pending one.
  ~KeptTextWriter();
  KeptTextWriter(const KeptTextWriter&) = delete;
  KeptTextWriter& operator=(const KeptTextWriter&) = delete;

  // After each write, `message` is posted to `window` with the write's error code (wParam;
  // ERROR_SUCCESS when it was written). Set before the first write.
  void NotifyWhenWritten(HWND window, UINT message);
  // Queues a write of `text` to `path`; returns at once.
  void WriteLater(std::wstring path, std::wstring text, core::KeptPlace place);
  // Drops the pending write and waits for the one under way: afterwards nothing of the
  // worker's touches the file until the next WriteLater, so the caller may write or delete it.
  void CancelAndWait();
  // Waits until the pending write and the one under way are done.
  void WaitIdle();
  // Writes finished so far (failed ones too), and the error of the last one.
  [[nodiscard]] std::uint64_t Finished() const;
  [[nodiscard]] DWORD LastError() const;

 private:
  struct Job {
    std::wstring path;
    std::wstring text;
    core::KeptPlace place;
  };
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::uint64_t finished_ = 0;
  DWORD lastError_ = ERROR_SUCCESS;
  HWND notifyWindow_ = nullptr;  // borrowed
  UINT notifyMessage_ = 0;
  std::thread worker_;  // started with the first write
};

}  // namespace fileio
