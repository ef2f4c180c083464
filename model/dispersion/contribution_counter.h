// The element-contribution count, for timing: every thread counts into a
// counter of its own, and the count is the sum over all threads that ever
// counted, so threads never write to the same place.
#pragma once

#include <cstdint>

namespace kestrel {

// Counts one element contribution on the calling thread.
void CountElementContribution();
// Counts n of them.
void CountElementContributions(std::uint64_t n);

// Element contributions evaluated by all threads since program start.
std::uint64_t ElementContributionCount();

}  // namespace kestrel
