// How large a job may be. A classic job holds at most 20 receptors, 20 links
// and 24 runs per deck and per run group, and its tables have those fixed
// sizes; a large job (--large) sizes its tables from the deck's own counts
// up to 10,000 receptors, 2,000 links and a leap year of hourly runs.
#pragma once

namespace kestrel {

inline constexpr int kMaxReceptors = 20;
inline constexpr int kMaxLinks = 20;
inline constexpr int kMaxRuns = 24;  // per deck and per run group

inline constexpr int kMaxLargeReceptors = 10000;
inline constexpr int kMaxLargeLinks = 2000;
inline constexpr int kMaxLargeRuns = 8784;  // 366 days of hours

struct Limits {
  int receptors = kMaxReceptors;
  int links = kMaxLinks;
  int runs = kMaxRuns;
  bool large = false;  // tables sized by the deck's counts
};

inline constexpr Limits kClassicLimits{};
inline constexpr Limits kLargeLimits{kMaxLargeReceptors, kMaxLargeLinks, kMaxLargeRuns, true};

inline const Limits& LimitsOf(bool large) { return large ? kLargeLimits : kClassicLimits; }

}  // namespace kestrel
