// Signalised intersection approach: vehicles cruise towards the stop line,
// decelerate, queue and idle, accelerate away and cruise on. The emission of
// an element is the growth of the cumulative emission E(p) of one signal
// cycle's vehicles between the element's two ends, p measured in metres from
// end 1 (the upstream end).
#pragma once

#include "model/dispersion/link_run.h"

namespace kestrel {

// The four modal parts of E(p), micrograms per signal cycle.
struct CumulativeEmission {
  float acceleration = 0, deceleration = 0, cruise = 0, idle = 0;
  float total() const { return acceleration + deceleration + cruise + idle; }
};

CumulativeEmission EmissionUpTo(const Link& link, const IntersectionRunData& data,
                                const IntersectionQueue& q, float p);

}  // namespace kestrel
