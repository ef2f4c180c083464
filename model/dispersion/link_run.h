// Per-link, per-run quantities shared by the element walk, the spreads, the
// element contribution and the worst-case search.
#pragma once

#include <array>

#include "model/dispersion/dispersion.h"

namespace kestrel {

// Degrees/radians with the single-precision pi of the model.
inline constexpr float kPi = 3.1415925f;
extern const float kDegToRad;  // pi / 180, computed once
extern const float kRadToDeg;  // 180 / pi, computed once

struct LinkRun {
  // Geometry.
  int type = kAtGrade;
  double L = 0;          // length, raised to |dx| by the bearing rule when needed
  float W = 0, H = 0;    // mixing zone width and link height
  float Hs = 0, W2 = 0;
  float bearing = 0;     // compass bearing from end 1 to end 2
  float theta = 0;       // wind-to bearing
  float phiDeg = 0;      // after clamping
  float phi = 0, sinPhi = 0, cosPhi = 0, tanPhi = 0;
  // The element shape's quotients of the half-width, the same for every
  // element: W2 tan(phi), W2 / cos(phi), W2 / tan(phi), W2 / sin(phi).
  float W2tanPhi = 0, W2overCos = 0, W2overTan = 0, W2overSin = 0;
  float G = 0;           // element growth base
  // Dispersion parameters.
  float Lh = 0, Fd = 1, FdMarker = 1, Tr = 0, sigmaZ0 = 0, Fz = 0;
  float Sz10 = 0, Sa10 = 0, a = 0, b = 0, Xt = 0, c = 0;
  float sigmaTheta = 0;  // radians
  float Q = 0;           // line source strength, micrograms per metre per second
  // cos and sin of the direction the wind blows towards, as the walk's frame
  // takes them, for the bearing windTheta (theta when prepared; a canyon
  // snaps theta later).
  float windCos = 0, windSin = 0, windTheta = -1;
  // Canyon/bluff walls: mirror positions in the crosswind frame (0: no wall).
  bool canyon = false;
  float wallRight = 0;   // +Wr
  float wallLeft = 0;    // -Wl
  // Nitrogen dioxide box.
  float NOb = 0, NO2b = 0, qa = 0, qb = 0, qc = 0, qR = 0;

  // The walk compares arctangents of ratios with phi. A ratio below the
  // first bound has its arctangent certainly below phi, one above the second
  // certainly above it (the bounds lie a millionth of phi away, far beyond
  // the error of the arctangent); only ratios between take the arctangent.
  double floatAtanBelow = 0, floatAtanAbove = 0;    // for the float arctangent
  double doubleAtanBelow = 0, doubleAtanAbove = 0;  // for the double one
  // Element growth factors pow(G, n) as the walk rounds them, n < growthSteps;
  // tabulated once for a link walked for many receptors.
  static constexpr int kGrowthTable = 64;
  int growthSteps = 0;
  std::array<float, kGrowthTable> growth;
};

float CompassBearing(float dx, float dy, double length);

// Tabulates the element growth factors of a prepared link.
void TabulateGrowth(LinkRun& lr);

// Prepares link j for the run (geometry, spreads, canyon check, NO2 box),
// with the wind from the run's bearing or from `BRG`.
RunOutcome PrepareLink(const Job& job, const Run& run, int j, LinkRun& lr);
RunOutcome PrepareLink(const Job& job, const Run& run, float BRG, int j, LinkRun& lr);

// Frame and element walk of receptor i and link j: adds the pair's
// contributions into results.C[i][j] (which the caller zeroed) and sets the
// pair's canyon mark. For a canyon link it may snap the wind onto the link's
// axis (the snapped bearing returned, for the caller to put into the run
// before the next pair), or return kCanyonBearing. The run is not changed.
RunOutcome ComputePair(const Job& job, const Run& run, int j, LinkRun& lr, int i, Results& results);

// The same for a link without walls (lr.canyon false), which changes
// neither the run nor the link's preparation: pairs of such links may be
// computed at the same time.
void ComputeOpenPair(const Job& job, const Run& run, int j, const LinkRun& lr, int i, Results& results);
// The same walk, adding into C and setting no mark.
void WalkOpenPair(const Job& job, const Run& run, int j, const LinkRun& lr, int i, float& C);

// Nitrogen dioxide: the box over link j (after lr.Q is known), and the
// element strength for travel time t.
void PrepareNitrogenDioxide(const Job& job, const Run& run, LinkRun& lr);
float NitrogenDioxideStrength(const Run& run, const LinkRun& lr, float t, float Xe);

// Intersection: line emission between positions p0 and p1 from end 1 of
// intersection link j, micrograms per metre per second.
float IntersectionEmission(const Job& job, const Run& run, int j, float p0, float p1);

}  // namespace kestrel
