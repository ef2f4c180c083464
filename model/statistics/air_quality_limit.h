// A limit value the statistics count exceedances of: an averaging period
// and a value in the pollutant's unit (ppm, or micrograms per cubic metre for
// suspended particulate). A period's value exceeds the limit when it is
// above it (the unrounded value, strictly greater).
//  - 1h: the hours computed;
//  - 8h: the running 8-hour averages, counted so that no two counted ones
//    overlap (in time order, a counted average's 7 successors are not);
//  - 24h: the calendar-day averages;
//  - year: the calendar years' means.
#pragma once

#include <string>
#include <vector>

namespace kestrel::statistics {

enum class AveragingPeriod { kHour, kEightHours, kDay, kYear };

struct AirQualityLimit {
  AveragingPeriod period = AveragingPeriod::kHour;
  float value = 0;
};

// "1h", "8h", "24h", "year".
const char* PeriodName(AveragingPeriod period);
// The period of a name, false when it is none of them.
bool PeriodOfName(const std::string& name, AveragingPeriod& period);

// The limits counted when no limits file is given, by pollutant type
// (1 carbon monoxide, 2 nitrogen dioxide, 3 inert gas, 4 suspended
// particulate): the air-quality standards of the United States.
std::vector<AirQualityLimit> DefaultLimits(int PTYP);
// One line a pollutant, for the help text: "carbon monoxide: 35 ppm over 1h, ...".
std::vector<std::string> DefaultLimitLines();

}  // namespace kestrel::statistics
