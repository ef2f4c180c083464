// A pool of worker threads started once for a job and reused for every run.
// ForEach hands out the tasks of one parallel step to the workers and the
// calling thread, in no fixed order, and returns when every task is done;
// all a task wrote is then visible to the caller. A pool of one thread runs
// the tasks on the calling thread, in order.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrel {

class WorkerPool {
 public:
  // `threads` workers in all, the calling thread included (at least 1).
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return threads_; }

  // Runs task(k, worker) for k = 0..count-1; `worker` (0..threads()-1) names
  // the thread, so that a task may use that thread's own scratch space.
  void ForEach(int count, const std::function<void(int task, int worker)>& task);

  // The number of cores, for the default thread count.
  static int Cores();

 private:
  void Work(int worker);
  void TakeTasks(int worker);

  const int threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  std::uint64_t step_ = 0;  // advances with every ForEach
  bool stopping_ = false;
  const std::function<void(int, int)>* task_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};  // next task to hand out
  int busy_ = 0;      // workers still inside the step
};

}  // namespace kestrel
