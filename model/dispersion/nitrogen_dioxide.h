// Nitrogen dioxide chemistry: the traffic's nitrogen oxides, emitted as 92.5 %
// NO and 7.5 % NO2 (as NO2 mass), mix into a 3.5 m box over the road with the
// ambient NO, NO2 and ozone; NO + O3 -> NO2 and NO2 + light -> NO + O3 then
// run for each element's travel time. The element emits the amount that
// reproduces the plume's NO2 excess over the ambient NO2.
#pragma once

#include "model/dispersion/link_run.h"

namespace kestrel {

// NO2 produced in the box after travel time t (seconds), ppm: the solution of
// dN/dt = a N^2 + b N + c from N = 0, or its steady state once t R > 88.
float NitrogenDioxideProduced(const LinkRun& lr, float t);

}  // namespace kestrel
