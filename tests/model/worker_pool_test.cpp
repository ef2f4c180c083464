// The worker pool runs every task of a step exactly once, on a thread named
// by a worker number within the pool, and can be used step after step; its
// threads start only for a step worth starting them.
#include "model/dispersion/worker_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace kestrel {
namespace {

TEST(WorkerPool, EveryTaskOnceOnAThreadOfThePool) {
  for (int threads : {1, 3, 8}) {
    WorkerPool pool(threads);
    for (int count : {0, 1, 5, 200}) {
      std::vector<int> runs(static_cast<std::size_t>(count), 0);
      std::vector<int> workers(static_cast<std::size_t>(count), -1);
      pool.ForEach(
          count,
          [&](int k, int worker) {
            ++runs[static_cast<std::size_t>(k)];
            workers[static_cast<std::size_t>(k)] = worker;
          },
          WorkerPool::kWorthStarting);
      for (int k = 0; k < count; ++k) {
        EXPECT_EQ(runs[static_cast<std::size_t>(k)], 1) << threads << " threads, task " << k;
        EXPECT_GE(workers[static_cast<std::size_t>(k)], 0);
        EXPECT_LT(workers[static_cast<std::size_t>(k)], threads);
      }
    }
  }
}

TEST(WorkerPool, OneThreadRunsTheTasksInOrderOnTheCaller) {
  WorkerPool pool(1);
  std::vector<int> order;
  pool.ForEach(4, [&](int k, int worker) {
    EXPECT_EQ(worker, 0);
    order.push_back(k);
  });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(WorkerPool(0).threads(), 1);  // at least the calling thread
}

TEST(WorkerPool, ThreadsStartAtTheFirstStepWorthStartingThem) {
  WorkerPool pool(6);
  EXPECT_EQ(pool.started(), 0);
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<int> order;
  // Too small to gain: in order, on the caller, and no thread started.
  pool.ForEach(
      5,
      [&](int k, int worker) {
        EXPECT_EQ(worker, 0);
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(k);
      },
      WorkerPool::kWorthSpreading - 1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  pool.ForEach(1, [&](int, int worker) { EXPECT_EQ(worker, 0); }, 1 << 30);  // one task: the caller's
  EXPECT_EQ(pool.started(), 0);
  // Worth spreading once the threads run, but not worth starting them.
  pool.ForEach(8, [](int, int) {}, WorkerPool::kWorthStarting - 1);
  EXPECT_EQ(pool.started(), 0);
  pool.ForEach(8, [](int, int) {}, WorkerPool::kWorthStarting);
  EXPECT_EQ(pool.started(), 5);
}

// Many short steps one after the other on more threads than cores: workers
// that wake late for a step, or still hold an earlier one, must neither take
// a task twice nor lose one, and every write of a step is seen after it.
TEST(WorkerPool, ShortStepsInQuickSuccessionEachRunEveryTaskOnce) {
  WorkerPool pool(2 * WorkerPool::Cores() + 3);
  std::vector<int> value(64, 0);
  std::atomic<int> wrongWorker{0};
  for (int step = 0; step < 3000; ++step) {
    const int count = 2 + step % 63;
    pool.ForEach(
        count,
        [&](int k, int worker) {
          if (worker < 0 || worker >= pool.threads()) ++wrongWorker;
          value[static_cast<std::size_t>(k)] += 1;  // each task's own slot: no two threads write it in a step
        },
        WorkerPool::kWorthStarting);
    for (int k = 0; k < count; ++k)
      ASSERT_EQ(value[static_cast<std::size_t>(k)], 1) << "step " << step << ", task " << k;
    std::fill(value.begin(), value.end(), 0);
  }
  EXPECT_EQ(wrongWorker.load(), 0);
}

}  // namespace
}  // namespace kestrel
