/*
 * Sums each window afresh and fills in its average, leaving NaN wherever too few values are
 * present.
 */
#include "editor/year/running_average.h"

#include <cmath>
#include <limits>

namespace zph {

std::vector<float> RunningEightHour(const std::vector<float>& hours) {
  std::vector<float> out(hours.size(), std::numeric_limits<float>::quiet_NaN());
  // A line shorter than 8 hours skips the loop and comes back all NaN.
  for (std::size_t h = kWindowHours - 1; h < hours.size(); ++h) {
    double sum = 0;
    int present = 0;
    for (std::size_t s = h + 1 - kWindowHours; s <= h; ++s) {
      if (std::isnan(hours[s])) continue;
      sum += hours[s];
      ++present;
    }
    if (present >= kWindowHoursNeeded) out[h] = static_cast<float>(sum / present);
  }
  return out;
}

}  // namespace zph
