/*
 * Runs workers that take task numbers in rising order, while the calling thread waits for each
 * task in turn and consumes it. One mutex guards the counters, the slot table and the stop flag,
 * and one condition variable announces every change to them; compute and consume themselves run
 * outside the lock.
 */
#include "model/year/ordered_pipeline.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrel::year {

void OrderedPipeline::Run(long long tasks, const std::function<void(long long, int, int)>& compute,
                          const std::function<void(long long, int)>& consume) {
  if (threads_ <= 1) {
    for (long long t = 0; t < tasks; ++t) {
      compute(t, static_cast<int>(t % slots_), 0);
      consume(t, static_cast<int>(t % slots_));
    }
    return;
  }
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<long long> computed(static_cast<std::size_t>(slots_), -1);  // the task each slot holds, once done
  long long next = 0;      // the next task to hand out
  long long consumed = 0;  // tasks consumed so far
  bool stop = false;
  std::exception_ptr failure;

  const auto work = [&](int worker) {
    for (;;) {
      long long t;
      {
        std::unique_lock<std::mutex> lock(mutex);
        if (stop || next >= tasks) return;
        // Taken in order under the lock, so the lowest unconsumed task always has its slot free
        // and the wait cannot deadlock. With 4 slots, task 6 shares slot 2 with task 2 and waits
        // until consumed is at least 3.
        t = next++;
        // The slot is free once the task before it in the slot is consumed.
        changed.wait(lock, [&] { return stop || consumed > t - slots_; });
        if (stop) return;
      }
      try {
        compute(t, static_cast<int>(t % slots_), worker);
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex);
        // The first failure is kept; later ones from other threads are dropped.
        if (!failure) failure = std::current_exception();
        stop = true;
        changed.notify_all();
        return;
      }
      std::lock_guard<std::mutex> lock(mutex);
      computed[static_cast<std::size_t>(t % slots_)] = t;
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < threads_; ++w) workers.emplace_back(work, w);
  try {
    for (long long t = 0; t < tasks; ++t) {
      const int slot = static_cast<int>(t % slots_);
      {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return stop || computed[static_cast<std::size_t>(slot)] == t; });
        if (stop) break;
      }
      // The slot stays reserved during this call because consumed is raised only afterwards.
      consume(t, slot);
      std::lock_guard<std::mutex> lock(mutex);
      ++consumed;
      changed.notify_all();
    }
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!failure) failure = std::current_exception();
    stop = true;
    changed.notify_all();
  }
  // Joined before rethrowing, since the workers use this function's locals by reference.
  for (std::thread& w : workers) w.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kestrel::year
