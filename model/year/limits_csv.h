// The limits a year counts exceedances of, from a CSV with the header
// `period,value`: one row a limit, the period 1h, 8h, 24h or year and the
// value (above 0) in the pollutant's unit. Throws LocatedError for an unknown
// column or period, a value that is not a number above 0, a limit given
// twice, and more than kMaxLimits limits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/statistics/air_quality_limit.h"

namespace kestrel::year {

// Each limit is a column of the statistics and a count per receptor, year
// and limit: 1000 of them take 28 KB a receptor.
inline constexpr int kMaxLimits = 1000;

std::vector<statistics::AirQualityLimit> ReadLimits(std::string_view bytes, const std::string& name);

}  // namespace kestrel::year
