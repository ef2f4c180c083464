// Running 8-hour averages of a time line of hourly values, by the rule of
// the year's statistics: the average ending at hour h covers hours h-7 to
// h, from the line's 8th hour on, and counts when at least 6 of its 8 hours
// have a value; it is the mean of those present (summed in double in time
// order, as the statistics sum it). NaN where an hour has no value and
// where an average does not count.
#pragma once

#include <vector>

namespace zph {

inline constexpr int kWindowHours = 8;
inline constexpr int kWindowHoursNeeded = 6;

std::vector<float> RunningEightHour(const std::vector<float>& hours);

}  // namespace zph
