#include "model/statistics/air_quality_limit.h"

#include <charconv>

namespace kestrel::statistics {
namespace {

struct Defaults {
  int PTYP;
  const char* pollutant;
  const char* unit;
  std::vector<AirQualityLimit> limits;
};

// National Ambient Air Quality Standards (40 CFR part 50): carbon monoxide
// 35 ppm over 1 hour and 9 ppm over 8 hours; nitrogen dioxide 100 ppb over
// 1 hour and 53 ppb over a year; fine particulate matter 35 micrograms per
// cubic metre over 24 hours and 9 over a year. An inert gas has none.
const std::vector<Defaults>& Table() {
  using P = AveragingPeriod;
  static const std::vector<Defaults> table = {
      {1, "carbon monoxide", "ppm", {{P::kHour, 35.0f}, {P::kEightHours, 9.0f}}},
      {2, "nitrogen dioxide", "ppm", {{P::kHour, 0.1f}, {P::kYear, 0.053f}}},
      {3, "inert gas", "", {}},
      {4, "suspended particulate", "ug/m3", {{P::kDay, 35.0f}, {P::kYear, 9.0f}}},
  };
  return table;
}

std::string Shortest(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

const char* PeriodName(AveragingPeriod period) {
  switch (period) {
    case AveragingPeriod::kHour: return "1h";
    case AveragingPeriod::kEightHours: return "8h";
    case AveragingPeriod::kDay: return "24h";
    case AveragingPeriod::kYear: return "year";
  }
  return "";
}

bool PeriodOfName(const std::string& name, AveragingPeriod& period) {
  for (AveragingPeriod p : {AveragingPeriod::kHour, AveragingPeriod::kEightHours, AveragingPeriod::kDay,
                            AveragingPeriod::kYear})
    if (name == PeriodName(p)) {
      period = p;
      return true;
    }
  return false;
}

std::vector<AirQualityLimit> DefaultLimits(int PTYP) {
  // A pollutant type of 0 or less is carbon monoxide.
  const int type = PTYP < 1 ? 1 : PTYP;
  for (const Defaults& d : Table())
    if (d.PTYP == type) return d.limits;
  return {};
}

std::vector<std::string> DefaultLimitLines() {
  std::vector<std::string> lines;
  for (const Defaults& d : Table()) {
    std::string line = std::string(d.pollutant) + ":";
    if (d.limits.empty()) line += " none";
    for (std::size_t k = 0; k < d.limits.size(); ++k)
      line += std::string(k > 0 ? "," : "") + " " + Shortest(d.limits[k].value) + " " + d.unit + " over " +
              PeriodName(d.limits[k].period);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kestrel::statistics
