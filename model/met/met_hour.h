// One hour of a meteorology file as read, before it becomes a run: every
// value in the unit of the model (m/s, degrees from, degrees Celsius,
// metres, ppm, 1/s), NaN where the file gives none or gives its missing
// code. Both file formats read into this form; the conversion to a run's
// meteorology is one rule for both.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/met/hour_time.h"

namespace kestrel::met {

inline constexpr float kNotGiven = std::numeric_limits<float>::quiet_NaN();
inline bool Given(float value) { return !std::isnan(value); }

struct MetHour {
  HourTime time;
  int line = 0;  // where the hour stands in its file
  float windSpeed = kNotGiven;      // m/s
  float windDirection = kNotGiven;  // degrees, where the wind comes from
  float temperature = kNotGiven;    // degrees Celsius
  int stabilityClass = 0;           // 1-7 when the file states it, else 0
  float moninObukhovLength = kNotGiven;  // m
  float roughness = kNotGiven;           // z0, m
  float convectiveHeight = kNotGiven;    // m (the CSV's mixing height)
  float mechanicalHeight = kNotGiven;    // m
  float sigmaTheta = kNotGiven;          // degrees
  float background = kNotGiven;          // the pollutant's unit
  float ozone = kNotGiven, no = kNotGiven, no2 = kNotGiven;  // ppm
  float photolysisRate = kNotGiven;                          // 1/s
};

enum class MetFormat { kSurface, kCsv };

struct MetFile {
  std::string name;  // as given on the command line
  MetFormat format = MetFormat::kSurface;
  std::string station;  // the surface file's header line, or "" for a CSV
  std::vector<MetHour> hours;  // in the file's order
};

}  // namespace kestrel::met
