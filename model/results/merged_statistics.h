// The statistics file a merge of a year's shards writes, fed with their
// joined parts: the head of the whole year (members in order, each as its
// JSON text), then every receptor's row as its JSON text, in receptor
// order, then the end. Each format has one, in the formats table.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel::results {

class MergedStatistics {
 public:
  virtual ~MergedStatistics() = default;
  virtual void Head(const std::vector<std::pair<std::string, std::string>>& members) = 0;
  virtual void Row(std::string_view row) = 0;
  virtual void End() = 0;
};

}  // namespace kestrel::results
