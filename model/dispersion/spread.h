// Plume spreads of one link in one run: the stability class shifted by the
// link's traffic, the vertical spread as a power law bent towards the ambient
// value at 10 km, and the crosswind spread damped with travel time.
#pragma once

#include "model/dispersion/link_run.h"

namespace kestrel {

struct Stability {
  bool compatible = true;
  float Sz10 = 0;  // vertical spread at 10 km, metres, before the roughness factor
};

// The traffic-shifted class for VPH vehicles per hour over a mixing zone
// `width` metres wide; incompatible when wind speed u cannot occur in it.
// CLAS is 1 for A to 7 for G (a class beyond G is incompatible); width > 0.
Stability AdjustStability(float VPH, float u, int CLAS, float width);

// Fills the spread parameters of lr (after its geometry). Returns false when
// wind speed and stability class are incompatible.
bool PrepareDispersion(const Job& job, const Run& run, int j, LinkRun& lr);

struct Spread {
  float sigmaY = 0, sigmaZ = 0, Kz = 0;
  float t = 0;  // travel time, seconds
};

Spread ElementSpread(const Run& run, const LinkRun& lr, float x);

}  // namespace kestrel
