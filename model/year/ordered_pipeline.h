// Tasks computed on several threads and consumed one by one in task order,
// so that what depends on order (statistics, files) sees the sequential
// program's sequence while later tasks compute. Each task is computed into
// one of `slots` slots (task t into slot t % slots); a slot is reused only
// after its task was consumed, so memory stays at `slots` tasks' worth.
// The consumer runs on the calling thread. An exception thrown by a task or
// by the consumer stops the workers and comes out of Run.
#pragma once

#include <functional>

namespace kestrel::year {

class OrderedPipeline {
 public:
  // `threads` >= 1 computing threads (1: everything on the calling thread,
  // in order); `slots` >= threads.
  OrderedPipeline(int threads, int slots) : threads_(threads), slots_(slots) {}

  // compute(task, slot, worker) for every task 0..tasks-1, and consume(task,
  // slot) for each in task order once it is computed.
  void Run(long long tasks, const std::function<void(long long task, int slot, int worker)>& compute,
           const std::function<void(long long task, int slot)>& consume);

  int slots() const { return slots_; }

 private:
  int threads_, slots_;
};

}  // namespace kestrel::year
