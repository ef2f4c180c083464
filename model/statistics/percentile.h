// The 98th percentile of a year's daily values by the rule of the United
// States' air-quality standards (40 CFR part 50, appendices N and S): of n
// values sorted in ascending order, the one at position i + 1 with
// i = floor(0.98 n), taken in whole numbers as floor(98 n / 100). It is the
// highest value for n up to 50, the second highest for 51 to 100, and so
// on: the eighth highest of 365.
#pragma once

#include <vector>

namespace kestrel::statistics {

// NaN when there is no value. Reorders `values`.
float Percentile98(std::vector<float>& values);

// The rank of that value counted from the highest (1 the highest), n >= 1.
int Percentile98RankFromTop(int n);

}  // namespace kestrel::statistics
