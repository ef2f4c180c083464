// The hours of a year as the file gives them, on an unbroken time line from
// its first hour to its last: each hour with the run meteorology it becomes
// (hour_conversion.h), and an hour the file lacks, between two it has, as a
// missing hour.
#pragma once

#include <vector>

#include "model/met/hour_conversion.h"
#include "model/met/met_hour.h"

namespace kestrel::year {

struct YearHour {
  long long serial = 0;  // met::HourSerial
  met::HourTime time;
  met::RunMeteorology met;
  int line = 0;  // in the meteorology file; 0 for an hour it lacks
};

inline constexpr const char* kNotInFile = "not in the file";

std::vector<YearHour> TimeLine(const met::MetFile& file, bool nitrogenDioxide);

}  // namespace kestrel::year
