// The computation of one run, as the driver calls it. It never prints: a
// condition that must stop the program or drop the run is returned as an
// outcome and the driver writes its message records.
#pragma once

#include "model/state/state.h"

namespace kestrel {

struct RunOutcome {
  enum class Kind {
    kCompleted,
    kWindSpeedIncompatible,  // wind speed and stability class: the run is dropped
    kCanyonWorstCase,        // canyon/bluff link in a worst-case run type: fatal
    kCanyonBearing,          // wind not along a canyon link: fatal
  };
  Kind kind = Kind::kCompleted;
  int link = -1;            // the link concerned, 0-based
  float windBearing = 0;    // kCanyonBearing: the bearing as the canyon computation holds it
  float linkBearing = 0;    // kCanyonBearing: the link's bearing
  // A canyon pair: the run's wind, within a degree of the link's axis, is
  // turned onto it; the run's bearing from then on.
  bool snapped = false;
  float snappedBearing = 0;
  bool ok() const { return kind == Kind::kCompleted; }
};

// Run types 1 and 2: clears nothing; fills results.C[receptor][link] in
// micrograms per cubic metre, before FPPM and without AMB, and the canyon
// marks. The caller zeroes results.C first.
RunOutcome ComputeStandardRun(const Job& job, Run& run, Results& results);

// Run types 3 and 4: the worst-case search for every receptor; leaves
// results.worst (converted, AMB included) and results.C as the search left it.
RunOutcome ComputeWorstCaseRun(const Job& job, Run& run, Results& results);

// Intersection run record of intersection position `position` (0-based):
// derives run.queue[position] from run.intersection[position] and the link's
// geometry and returns whether the stop line lies beyond queue and
// deceleration (STPL - LQU - LDCL >= 0).
bool PrepareIntersectionRun(const Job& job, Run& run, int position);

// The NO + O3 reaction rate for the run's temperature, per ppm per second.
float NitrogenDioxideRate(float TEMP);

}  // namespace kestrel
