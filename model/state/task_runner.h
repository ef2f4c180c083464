// A way to run independent tasks side by side, handed down to code that may
// spread its work but must not know the threads: runner(count, task) runs
// task(0) .. task(count - 1) in any order, on any threads, and returns when
// every one is done. No runner: the tasks run in turn on the calling thread.
//
// MadeInOrder makes items side by side, in blocks, and hands them on one by
// one in their order, so that what is written of them is the same bytes as
// one thread writing them in turn; no more than a window of items is held.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace kestrel {

using TaskRunner = std::function<void(int count, const std::function<void(int task)>& task)>;

// make(i, item) fills item i (value-initialised before), use(i, item) takes
// it, for i = 0..count-1; make runs on the runner's threads, use on the
// caller's. A task makes `perTask` items (about a millisecond's work is
// worth handing to a thread); 64 tasks' items are held at once.
template <class Item, class Make, class Use>
void MadeInOrder(const TaskRunner* runner, int count, Make&& make, Use&& use, int perTask = 256) {
  const int kBlock = std::max(1, perTask);
  const int kWindow = 64 * kBlock;
  if (!runner || count <= kBlock) {
    for (int i = 0; i < count; ++i) {
      Item item{};
      make(i, item);
      use(i, item);
    }
    return;
  }
  std::vector<Item> items(static_cast<std::size_t>(std::min(count, kWindow)));
  for (int start = 0; start < count; start += kWindow) {
    const int n = std::min(kWindow, count - start);
    (*runner)((n + kBlock - 1) / kBlock, [&](int task) {
      const int end = std::min(n, (task + 1) * kBlock);
      for (int k = task * kBlock; k < end; ++k) {
        items[static_cast<std::size_t>(k)] = Item{};
        make(start + k, items[static_cast<std::size_t>(k)]);
      }
    });
    for (int k = 0; k < n; ++k) use(start + k, items[static_cast<std::size_t>(k)]);
  }
}

}  // namespace kestrel
