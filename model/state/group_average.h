// The average of a run group at receptor i, as the report prints it and the
// results files give it.
#pragma once

#include "model/state/state.h"

namespace kestrel {

inline float GroupAverage(const Results& results, int i, int runs) {
  return runs > 0 ? results.groupSum[i] / static_cast<float>(runs) : results.groupSum[i];
}

}  // namespace kestrel
