// The worker pool runs every task of a step exactly once, on a thread named
// by a worker number within the pool, and can be used step after step.
#include "model/dispersion/worker_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrel {
namespace {

TEST(WorkerPool, EveryTaskOnceOnAThreadOfThePool) {
  for (int threads : {1, 3, 8}) {
    WorkerPool pool(threads);
    for (int count : {0, 1, 5, 200}) {
      std::vector<int> runs(static_cast<std::size_t>(count), 0);
      std::vector<int> workers(static_cast<std::size_t>(count), -1);
      pool.ForEach(count, [&](int k, int worker) {
        ++runs[static_cast<std::size_t>(k)];
        workers[static_cast<std::size_t>(k)] = worker;
      });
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

}  // namespace
}  // namespace kestrel
