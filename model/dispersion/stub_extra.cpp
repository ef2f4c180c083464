// Placeholder until the worst-case, intersection and nitrogen dioxide
// computations land; deleted with them.
#include "model/dispersion/link_run.h"

namespace kestrel {

RunOutcome ComputeWorstCaseRun(const Job&, Run&, Results&) { return {}; }
bool PrepareIntersectionRun(const Job&, Run&, int) { return true; }
float NitrogenDioxideRate(float) { return 0; }
void PrepareNitrogenDioxide(const Job&, const Run&, LinkRun&) {}
float NitrogenDioxideStrength(const Run&, const LinkRun&, float, float) { return 0; }
float IntersectionEmission(const Job&, const Run&, int, float, float) { return 0; }

}  // namespace kestrel
