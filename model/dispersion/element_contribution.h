// The concentration one element of a link adds at a receptor: a Gaussian
// plume integrated across the wind over the element's trapezoidal emission
// profile in one-sigma strips, with ground and mixing-lid images, corrected
// for a depressed section, deposition and settling. Canyon/bluff links add
// the plume's reflections at their walls.
#pragma once

#include <cstdint>

#include "model/dispersion/contribution_counter.h"
#include "model/dispersion/link_run.h"

namespace kestrel {

// The receptor in the frame of one link (see the element walk).
struct PairFrame {
  double t0 = 0;  // position of end 1 along the link relative to the receptor's foot
  double D = 0;   // perpendicular distance, positive downwind of the centre line
  float Dw = 0, Ze = 0, E1 = 0, E2 = 0;
  bool mirror = false;
};

// One element as the walk hands it over.
struct Element {
  float e = 0, yc = 0;           // half-length and centre along the link
  float Ye = 0, Yp = 0, Yr = 0;  // crosswind half-extent, plateau, ramp
  float Xe = 0;                  // along-wind half-extent
  float x = 0, yo = 0;           // downwind distance, crosswind offset of the receptor
  float Q = 0;                   // line source strength of this element
};

struct Contribution {
  enum class Kind { kAdded, kSkipped, kOutOfRange };
  Kind kind = Kind::kAdded;
  float LB = 0, UB = 0;  // integration bounds in standard deviations (out of range)
};

// Probability that a standard normal variable exceeds |x|.
double GaussTail(double x);

// Adds the element's contribution at the receptor into C.
Contribution ElementContribution(const Job& job, const Run& run, const LinkRun& lr,
                                 const PairFrame& pf, const Element& el, float& C);

}  // namespace kestrel
