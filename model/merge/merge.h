// Joining the results files of a job's shards into the results file of the
// whole job, byte for byte the file one unsharded run writes. The shards
// must come from the same deck (its fingerprint and counts) and the same
// version, and together hold every run and receptor exactly once: in blocks
// of runs, each split into receptor tiles. Every report and receptor is
// copied as its text, never printed again.
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/results/formats.h"

namespace kestrel::merge {

// Why the shards cannot be merged, naming the files.
class MergeRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The shards (JSON results files, in any order), every one read and checked
// whole before anything is written.
class ShardMerge {
 public:
  // Throws MergeRefused naming the files and what is wrong with them.
  explicit ShardMerge(const std::vector<std::string>& shardPaths);
  ~ShardMerge();
  ShardMerge(const ShardMerge&) = delete;
  ShardMerge& operator=(const ShardMerge&) = delete;

  // The whole job's results to `out` in `format`. Throws (MergeRefused,
  // JsonSyntaxError) only when a shard changed since it was checked.
  void Write(const results::ResultsFormat& format, std::ostream& out) const;

 private:
  struct Plan;
  std::unique_ptr<Plan> plan_;
};

}  // namespace kestrel::merge
