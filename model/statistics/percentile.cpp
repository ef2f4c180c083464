/*
 * Selects the 98th percentile in the caller's own vector by partial ordering, without a full sort.
 */
#include "model/statistics/percentile.h"

#include <algorithm>
#include <limits>

namespace kestrel::statistics {

int Percentile98RankFromTop(int n) { return n - (98 * n) / 100; }

float Percentile98(std::vector<float>& values) {
  const int n = static_cast<int>(values.size());
  if (n == 0) return std::numeric_limits<float>::quiet_NaN();
  // For n of 100 this is index 98, the second highest.
  const auto at = values.begin() + (98 * n) / 100;
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace kestrel::statistics
