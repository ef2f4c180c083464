// Joining the results files of a job's shards into the results file of the
// whole job, byte for byte the file one unsharded run writes. The shards
// must come from the same deck (its fingerprint and counts) and the same
// version, and together hold every run and receptor exactly once: in blocks
// of runs, each split into receptor tiles. Every report and receptor is
// copied as its text, never printed again.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::merge {

// Why the shards cannot be merged, naming the files.
class MergeRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the whole job's results to `out` as `format` ("json" or "csv");
// shards (JSON results files) may come in any order.
void MergeShards(const std::vector<std::string>& shardPaths, std::string_view format, std::ostream& out);

}  // namespace kestrel::merge
