// The kept text's worker thread: one job at a time, the newest pending one replacing others.
#include "fileio/kept_text_writer.h"

#include <utility>

#include "fileio/kept_text_file.h"

namespace fileio {

KeptTextWriter::~KeptTextWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    pending_.reset();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void KeptTextWriter::NotifyWhenWritten(HWND window, UINT message) {
  std::lock_guard<std::mutex> lock(mutex_);
  notifyWindow_ = window;
  notifyMessage_ = message;
}

void KeptTextWriter::WriteLater(std::wstring path, std::wstring text, core::KeptPlace place) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = Job{std::move(path), std::move(text), place};
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void KeptTextWriter::CancelAndWait() {
  std::unique_lock<std::mutex> lock(mutex_);
  pending_.reset();
  changed_.wait(lock, [this] { return !busy_; });
}

void KeptTextWriter::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !busy_ && !pending_; });
}

std::uint64_t KeptTextWriter::Finished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

DWORD KeptTextWriter::LastError() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastError_;
}

void KeptTextWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || pending_; });
    if (stopping_) return;
    Job job = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    lock.unlock();
    DWORD error = ERROR_NOT_ENOUGH_MEMORY;
    try {
      error = WriteKeptText(job.path, job.text, job.place).code;
    } catch (...) {
      // Nothing may leave the thread; the next write tries again.
    }
    job = Job{};  // the copy's memory goes before the next wait
    lock.lock();
    busy_ = false;
    ++finished_;
    lastError_ = error;
    // Posted, never sent: the window's thread may be waiting in CancelAndWait. A window gone
    // meanwhile makes the post fail, which is harmless.
    if (notifyWindow_ != nullptr) ::PostMessageW(notifyWindow_, notifyMessage_, error, 0);
    changed_.notify_all();
  }
}

}  // namespace fileio
