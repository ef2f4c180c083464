#include "model/math/portable_math.h"
#include "model/dispersion/nitrogen_dioxide.h"

#include <cmath>

#include "model/dispersion/mutant.h"

namespace kestrel {

namespace {
constexpr float kBoxDepth = KESTREL_MUTATE(11, 3.5f, 7.0f);  // metres; mutant 11
constexpr float kNoFraction = 0.925f;    // of the emitted NOx mass
constexpr float kNo2Fraction = 0.075f;
constexpr float kNoPerNo2Mass = 1.5333333f;  // 46/30: NO2 mass to NO moles
constexpr float kExpLimit = 88;          // exp() of more overflows a float
}  // namespace

float NitrogenDioxideRate(float TEMP) {
  return KESTREL_MUTATE(15, 51.7f, 5.17f) * pm::Exp(-1450.0f / (TEMP + 273.0f));  // mutant 15
}

void PrepareNitrogenDioxide(const Job&, const Run& run, LinkRun& lr) {
  const float box = run.U * kBoxDepth;
  lr.NOb = lr.Q * kNoFraction / box * run.FPPM * kNoPerNo2Mass + run.NO;
  lr.NO2b = lr.Q * kNo2Fraction / box * run.FPPM + run.NO2;
  lr.qa = run.k1;
  lr.qb = -((run.O3 + lr.NOb) * run.k1 + run.KR);
  lr.qc = run.k1 * run.O3 * lr.NOb - run.KR * lr.NO2b;
  // The discriminant is a sum of squares and non-negative products for
  // non-negative concentrations; rounding (or a negative ambient value) can
  // take it a hair below zero, which must not become a NaN concentration.
  const float disc = lr.qb * lr.qb - 4 * lr.qa * lr.qc;
  lr.qR = std::sqrt(disc > 0 ? disc : 0.0f);
}

float NitrogenDioxideProduced(const LinkRun& lr, float t) {
  const float X = t * lr.qR;
  const float steady = (-lr.qb - lr.qR) / (2 * lr.qa);
  if (X > kExpLimit) return steady;
  const float E = pm::Exp(X);
  const float numerator = 2 * lr.qc * (E - 1);
  const float denominator = (1 - E) * lr.qb + (E + 1) * lr.qR;
  // Below the limit exp(X) itself is finite, but in a dense box (|b| above
  // about 2 per second) its products can still overflow; the solution has
  // then long reached its steady state, which is the limit of the quotient.
  if (!std::isfinite(numerator) || !std::isfinite(denominator)) return steady;
  if (denominator == 0) {
    // Double root (R = 0): the general solution degenerates to 0/0; its limit
    // is 2ct/(2 - bt).
    const float d = 2 - lr.qb * t;
    return d != 0 ? 2 * lr.qc * t / d : 0.0f;
  }
  return numerator / denominator;
}

float NitrogenDioxideStrength(const Run& run, const LinkRun& lr, float t, float Xe) {
  const float plume = lr.NO2b + NitrogenDioxideProduced(lr, t);
  const float excess = plume - run.NO2;
  if (excess <= 0) return 0;
  return excess / (run.FPPM / (run.U * kBoxDepth)) * (Xe / lr.W2);
}

}  // namespace kestrel
