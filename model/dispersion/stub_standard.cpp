// Placeholder until the standard computation lands; deleted with it.
#include "model/dispersion/link_run.h"

namespace kestrel {

const float kDegToRad = kPi / 180.0f;
const float kRadToDeg = 180.0f / kPi;

RunOutcome ComputeStandardRun(const Job&, Run&, Results&) { return {}; }
float CompassBearing(float, float, double) { return 0; }
RunOutcome PrepareLink(const Job&, Run&, int, LinkRun&) { return {}; }
RunOutcome ComputePair(const Job&, Run&, int, LinkRun&, int, Results&) { return {}; }

}  // namespace kestrel
