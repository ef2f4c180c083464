/*
 * Between steps the workers sleep in Work; ForEach publishes a task under the mutex, advances
 * step_ to wake them, draws tasks alongside them and waits until busy_ is zero. The pool holds one
 * step at a time, so with several threads calls must not overlap or nest.
 */
#include "model/dispersion/worker_pool.h"

#include <algorithm>

namespace kestrel {

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)) {
  workers_.reserve(static_cast<std::size_t>(threads_ - 1));
  for (int w = 1; w < threads_; ++w) workers_.emplace_back([this, w] { Work(w); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  start_.notify_all();
  for (auto& t : workers_) t.join();
}

int WorkerPool::Cores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

void WorkerPool::ForEach(int count, const std::function<void(int, int)>& task) {
  if (count <= 0) return;
  if (threads_ == 1) {
    for (int k = 0; k < count; ++k) task(k, 0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    // Every worker reports back, even one that got no task, so none still reads task_ or count_
    // when the next step replaces them.
    busy_ = threads_ - 1;
    ++step_;
  }
  start_.notify_all();
  TakeTasks(0);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
  task_ = nullptr;
}

// Tasks are handed out one at a time by a counter: the task and the count
// were set under the lock before the step began, and stay for the step.
void WorkerPool::TakeTasks(int worker) {
  for (;;) {
    // Relaxed order is enough: the counter only has to give distinct indices, and the mutex
    // publishes the data.
    const int k = next_.fetch_add(1, std::memory_order_relaxed);
    if (k >= count_) return;
    (*task_)(k, worker);
  }
}

void WorkerPool::Work(int worker) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Comparing step numbers catches a step announced before this wait and ignores spurious
      // wake-ups.
      start_.wait(lock, [&] { return stopping_ || step_ != seen; });
      if (stopping_) return;
      seen = step_;
    }
    TakeTasks(worker);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }
}

}  // namespace kestrel
