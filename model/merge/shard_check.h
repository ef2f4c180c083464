// A shard's results file checked whole before any of it is merged: JSON
// throughout, every key the merge reads or copies present with its type,
// counts and ranges whole numbers in range, receptors and links as many as
// its head says. Keys the merge does not know are let through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrel::merge {

// Throws MergeRefused naming `path` and the first fault found.
void CheckShard(std::string_view text, const std::string& path);

// A year's statistics file: JSON throughout, its deck's receptors and its
// receptor range whole numbers in range, and every row an object with the
// columns of the first row in their order, from receptor_index (the row's
// receptor) and name (a text) on; counts and exceedances whole numbers from
// 0, times, days, link names and design years texts or null, every other
// statistic a number or null. The columns of the first row; throws
// MergeRefused as above.
std::vector<std::string> CheckStatisticsShard(std::string_view text, const std::string& path);

}  // namespace kestrel::merge
