// The file a merge writes, fed with the joined parts of the shards: the head
// of the whole job (members in order, each as its JSON text), then every
// report in order with the receptor arrays of its tiles, then the end.
// Each format has one; the merge of shards picks it by the format.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/results/json_spans.h"

namespace kestrel::results {

class MergedWriter {
 public:
  virtual ~MergedWriter() = default;
  virtual void Head(const std::vector<std::pair<std::string, std::string>>& members) = 0;
  // `report`: the members of the report, its receptors those of the first tile.
  virtual void Report(const std::vector<Member>& report, const std::vector<std::string_view>& receptorArrays) = 0;
  virtual void End() = 0;
};

}  // namespace kestrel::results
