#include "model/dispersion/worker_pool.h"

#include <algorithm>
#include <chrono>

namespace kestrel {

namespace {

using Clock = std::chrono::steady_clock;

// A thread that sleeps gives up its core, and on a busy machine it may wait
// a whole scheduler slice (milliseconds) for one when woken. So the threads
// keep their cores a little while looking for what comes next before they
// sleep: a worker about as long as a run's serial part between its steps,
// the caller as long as a step's last tasks may take.
constexpr Clock::duration kWorkerLooks = std::chrono::microseconds(250);
constexpr Clock::duration kCallerLooks = std::chrono::milliseconds(2);

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Looks until found() or `longest` has passed; true if found. After some
// microseconds it lets other threads of its core run between looks: one of
// them may be the thread it waits for.
template <class Found>
bool LookFor(const Found& found, Clock::duration longest) {
  const Clock::time_point start = Clock::now();
  for (int looks = 1;; ++looks) {
    if (found()) return true;
    if (looks % 64 != 0) {
      Pause();
      continue;
    }
    const Clock::duration looked = Clock::now() - start;
    if (looked > longest) return false;
    if (looked > std::chrono::microseconds(20)) std::this_thread::yield();
  }
}

}  // namespace

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_.store(true, std::memory_order_release);
  }
  start_.notify_all();
  for (auto& t : workers_) t.join();
}

int WorkerPool::Cores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

void WorkerPool::StartWorkers() {
  workers_.reserve(static_cast<std::size_t>(threads_ - 1));
  for (int w = 1; w < threads_; ++w) workers_.emplace_back([this, w] { Work(w); });
}

void WorkerPool::ForEach(int count, const Task& task, std::int64_t work) {
  if (count <= 0) return;
  if (threads_ == 1 || count == 1 || work < kWorthSpreading || (workers_.empty() && work < kWorthStarting)) {
    for (int k = 0; k < count; ++k) task(k, 0);
    return;
  }
  if (workers_.empty()) StartWorkers();
  std::uint32_t step;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    step = step_.load(std::memory_order_relaxed) + 1;
    task_.store(&task, std::memory_order_release);
    count_.store(static_cast<std::uint64_t>(step) << 32 | static_cast<std::uint32_t>(count), std::memory_order_release);
    finished_.store(0, std::memory_order_relaxed);
    claim_.store(static_cast<std::uint64_t>(step) << 32, std::memory_order_release);
    step_.store(step, std::memory_order_release);
  }
  start_.notify_all();
  TakeTasks(step, 0);
  const auto done = [&] { return finished_.load(std::memory_order_acquire) == count; };
  if (LookFor(done, kCallerLooks)) return;
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, done);
}

// A task is claimed only while the claim word still names this step and
// the count read names it too (the next step writes its count before its
// claim word: a count of another step is never compared with this step's
// claims). The step cannot end before a claimed task is done, so the task
// read for it is the step's own.
void WorkerPool::TakeTasks(std::uint32_t step, int worker) {
  std::uint64_t claim = claim_.load(std::memory_order_acquire);
  for (;;) {
    if (static_cast<std::uint32_t>(claim >> 32) != step) return;
    const int k = static_cast<int>(claim & 0xffffffffu);
    const std::uint64_t counted = count_.load(std::memory_order_acquire);
    if (static_cast<std::uint32_t>(counted >> 32) != step) return;
    const int count = static_cast<int>(counted & 0xffffffffu);
    if (k >= count) return;
    if (!claim_.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel, std::memory_order_acquire))
      continue;
    (*task_.load(std::memory_order_acquire))(k, worker);
    if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == count) {
      std::lock_guard<std::mutex> lock(mutex_);
      done_.notify_one();
    }
    claim = claim_.load(std::memory_order_acquire);
  }
}

void WorkerPool::Work(int worker) {
  std::uint32_t seen = 0;
  const auto posted = [&] {
    return stopping_.load(std::memory_order_acquire) || step_.load(std::memory_order_acquire) != seen;
  };
  for (;;) {
    if (!LookFor(posted, kWorkerLooks)) {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, posted);
    }
    if (stopping_.load(std::memory_order_acquire)) return;
    seen = step_.load(std::memory_order_acquire);
    TakeTasks(seen, worker);
  }
}

}  // namespace kestrel
