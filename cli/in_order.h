// Work items made on several threads and taken on the calling thread in their own order, as
// soon as each one and all before it are done.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cli {

// Calls make(i) for each i in [0, count) on up to `jobs` threads and take(i, result) for each i
// in order on this thread. No more than `ahead` results wait to be taken, so a long list runs
// in steady memory. With one job it all runs on this thread.
template <typename Result, typename Make, typename Take>
void RunInOrder(std::size_t count, unsigned jobs, std::size_t ahead, Make make, Take take) {
  if (jobs <= 1 || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      Result result = make(i);
      take(i, result);
    }
    return;
  }
  constexpr std::size_t kNobody = static_cast<std::size_t>(-1);
  const std::size_t ring = std::min(count, std::max<std::size_t>(ahead, 1));
  std::vector<std::optional<Result>> slots(ring);
  std::mutex mutex;
  std::condition_variable ready;  // the result this thread waits for came
  std::condition_variable room;   // a result was taken while workers waited for room
  std::size_t nextToMake = 0;
  std::size_t nextToTake = 0;
  std::size_t awaited = kNobody;  // the result this thread waits for
  unsigned waitingForRoom = 0;
  // Each side wakes the other only when it waits, so a list of small files costs two short
  // locks a file and no stampede of woken threads.
  auto work = [&] {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock<std::mutex> lock(mutex);
        while (nextToMake < count && nextToMake >= nextToTake + ring) {
          ++waitingForRoom;
          room.wait(lock);
          --waitingForRoom;
        }
        if (nextToMake >= count) return;
        i = nextToMake++;
        // The others waiting for room would wait for ever: no take wakes more than one.
        if (nextToMake == count && waitingForRoom > 0) room.notify_all();
      }
      Result result = make(i);
      bool wake = false;
      {
        std::lock_guard<std::mutex> lock(mutex);
        slots[i % ring] = std::move(result);
        wake = awaited == i;
      }
      if (wake) ready.notify_one();
    }
  };
  std::vector<std::thread> threads;
  const unsigned workers = static_cast<unsigned>(std::min<std::size_t>(jobs, count));
  for (unsigned k = 0; k < workers; ++k) threads.emplace_back(work);
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<Result> result;
    bool wake = false;
    {
      std::unique_lock<std::mutex> lock(mutex);
      std::optional<Result>& slot = slots[i % ring];
      if (!slot) {
        awaited = i;
        ready.wait(lock, [&slot] { return slot.has_value(); });
        awaited = kNobody;
      }
      result = std::move(slot);
      slot.reset();
      nextToTake = i + 1;
      wake = waitingForRoom > 0;
    }
    if (wake) room.notify_one();  // one slot came free
    take(i, *result);
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace cli
