#include "model/dispersion/contribution_counter.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace kestrel {
namespace {

struct Registry {
  std::mutex mutex;
  std::vector<const std::atomic<std::uint64_t>*> live;
  std::uint64_t finished = 0;  // of threads that have ended
};

// Never destroyed: a thread still ending when the program exits (a detached
// worker) hands its count in after static objects are gone.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

// Only its own thread writes it; readers sum it under the registry's lock.
struct ThreadCounter {
  std::atomic<std::uint64_t> count{0};
  ThreadCounter() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.live.push_back(&count);
  }
  ~ThreadCounter() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.finished += count.load(std::memory_order_relaxed);
    r.live.erase(std::find(r.live.begin(), r.live.end(), &count));
  }
};

thread_local ThreadCounter counter;

}  // namespace

void CountElementContribution() {
  counter.count.store(counter.count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void CountElementContributions(std::uint64_t n) {
  counter.count.store(counter.count.load(std::memory_order_relaxed) + n, std::memory_order_relaxed);
}

std::uint64_t ElementContributionCount() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::uint64_t sum = r.finished;
  for (const auto* c : r.live) sum += c->load(std::memory_order_relaxed);
  return sum;
}

}  // namespace kestrel
