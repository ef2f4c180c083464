// Factors of traffic volume and emission factor by hour of day and day of
// the week, read from a CSV with the header `link,day,hour,traffic_factor,
// emission_factor_factor` (columns in any order): one row per link (its
// name in the deck, its number, or `*` or nothing for every link), day
// (`weekday` for Monday to Friday, or `monday` ... `sunday`; `saturday` and
// `sunday` are the two weekend day types) and hour (1-24, the hour that ends
// the period). An hour's traffic and emission factors are the deck's base
// values times the factors of the most specific row that covers it: the
// link's own row before every link's, a day's row before the weekday row;
// 1 where no row covers it. Throws LocatedError for an unknown column or
// link, a day or hour that is none, a factor negative or not a number, and
// a row given twice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/met/hour_time.h"
#include "model/state/job.h"

namespace kestrel::year {

struct Factors {
  float traffic = 1, emission = 1;
};

class TrafficProfile {
 public:
  static TrafficProfile Read(std::string_view bytes, const std::string& name, const Job& job);

  // For link j (0-based) in the hour `t`.
  Factors At(int j, const met::HourTime& t) const;

 private:
  static constexpr int kDays = 8;  // Monday..Sunday, then weekday
  static constexpr int kWeekday = 7;
  struct Cell {
    Factors factors;
    bool given = false;
  };
  using Week = std::vector<Cell>;  // [day * 24 + hour - 1]

  const Cell* Find(const Week* week, int weekday, int hour) const;

  Week everyLink_;
  std::vector<int> linkWeek_;  // by link: index into linkWeeks_, or -1
  std::vector<Week> linkWeeks_;
};

}  // namespace kestrel::year
