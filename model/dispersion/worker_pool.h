// A pool of worker threads made once for a job and reused for every run.
// ForEach hands out the tasks of one parallel step to the workers and the
// calling thread, in no fixed order, and returns as soon as every task is
// done; all a task wrote is then visible to the caller. A worker that wakes
// late for a step finds its tasks taken and goes back to sleep: the step
// never waits for a thread that has nothing left to do. Between steps the
// threads look for the next one for a fraction of a millisecond before
// they sleep, keeping their cores on a busy machine.
//
// The threads start at the first step worth starting them (its work at
// least kWorthStarting). A pool of one thread, a step of one task, a step
// before the threads have started that is not worth starting them, and a
// step too small to gain from threads (its work below kWorthSpreading) run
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
  using Task = std::function<void(int task, int worker)>;

  // A step's work in element contributions (some 50 to 100 ns each); below
  // this many, starting and waking threads costs more than the step gains.
  // Estimates for the callers: a receptor-link pair walks some 4 elements,
  // a link's preparation for a run costs some 24.
  static constexpr std::int64_t kWorthSpreading = 8192;
  // Starting a thread a core costs a small job more than it gains: the first
  // step spread must be several times the least worth spreading.
  static constexpr std::int64_t kWorthStarting = 4 * kWorthSpreading;
  static constexpr std::int64_t kPairWork = 4;
  static constexpr std::int64_t kLinkPreparationWork = 24;

  // `threads` workers in all, the calling thread included (at least 1).
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return threads_; }
  // Worker threads started so far (0 until a step was spread).
  int started() const { return static_cast<int>(workers_.size()); }

  // Runs task(k, worker) for k = 0..count-1; `worker` (0..threads()-1) names
  // the thread, so that a task may use that thread's own scratch space.
  // `work` is the step's size in element contributions.
  void ForEach(int count, const Task& task, std::int64_t work = kWorthSpreading);

  // The number of cores, for the default thread count.
  static int Cores();

 private:
  void StartWorkers();
  void Work(int worker);
  void TakeTasks(std::uint32_t step, int worker);

  const int threads_;
  std::vector<std::thread> workers_;

  // Sleeping and waking: the two flags are written under the mutex, and
  // read without it by threads that look before they sleep.
  std::mutex mutex_;
  std::condition_variable start_, done_;
  std::atomic<std::uint32_t> step_{0};  // advances with every spread step
  std::atomic<bool> stopping_{false};

  // The step in progress. Tasks are claimed from `claim_`, which holds the
  // step in its high half and the next task in its low half, against
  // `count_`, the step and its number of tasks likewise: a worker still
  // holding an earlier step's number claims nothing.
  std::atomic<std::uint64_t> claim_{0};
  std::atomic<std::uint64_t> count_{0};
  std::atomic<const Task*> task_{nullptr};
  std::atomic<int> finished_{0};
};

}  // namespace kestrel
