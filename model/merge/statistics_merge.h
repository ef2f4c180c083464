// Joining the statistics files of a year's shards (each a tile of
// receptors, every hour of them) into the statistics file of the whole
// year, byte for byte as one run of the whole year writes it. The shards
// must agree on everything but their receptors (deck, version, meteorology,
// profile, limits, hours) and together hold every receptor of the deck once.
// Every row is copied as its text, never printed again.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/results/formats.h"

namespace kestrel::merge {

// Whether the JSON text is a year's statistics file (its "kind" is "year").
bool IsStatisticsText(std::string_view text);

// The shards (JSON statistics files, in any order), every one read and
// checked whole before anything is written.
class StatisticsMerge {
 public:
  // Throws MergeRefused naming the files and what is wrong with them.
  explicit StatisticsMerge(const std::vector<std::string>& shardPaths);
  ~StatisticsMerge();
  StatisticsMerge(const StatisticsMerge&) = delete;
  StatisticsMerge& operator=(const StatisticsMerge&) = delete;

  void Write(const results::ResultsFormat& format, std::ostream& out) const;

  struct Tile;  // a shard as read: its text and where its parts lie

 private:
  std::vector<std::unique_ptr<Tile>> tiles_;  // in receptor order
};

}  // namespace kestrel::merge
