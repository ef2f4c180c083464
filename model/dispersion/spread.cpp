#include "model/math/portable_math.h"
#include "model/dispersion/spread.h"

#include <cassert>
#include <cmath>

#include "model/dispersion/mutant.h"

namespace kestrel {
namespace {

// Vertical spread at 10 km by class A..G, metres.
constexpr float kSigmaZ10[7] = {1112, 566, 353, KESTREL_MUTATE(1, 219, 250), 124, 56, 22};  // mutant 1

// Traffic index needed to shift the class by one, rows for the starting
// classes G, F, E, D, C, B, columns for the wind speed bins. 99 marks a wind
// speed that cannot occur in the class; 100 is a barrier never crossed.
constexpr float kShift[6][7] = {
    {0.20f, 0.27f, 0.52f, 99, 99, 99, 99},
    {0.38f, 0.45f, 0.58f, 0.70f, 99, 99, 99},
    {0.78f, KESTREL_MUTATE(3, 0.86f, 0.43f), 1.01f, 1.26f, 1.36f, 99, 99},  // mutant 3
    {2.21f, 2.38f, 2.84f, 3.45f, 5.90f, 13.5f, 27.35f},
    {5.61f, 6.25f, 7.59f, 10.21f, 16.76f, 25.51f, 100},
    {9.34f, 10.82f, 14.12f, 21.11f, 100, 99, 99},
};

constexpr Stability kIncompatible{false, 99999};

// The shift of starting row `row` (1 for class G to 6 for B) in wind speed
// bin `bin` (1 to 7).
float Shift(int row, int bin) {
  assert(row >= 1 && row <= 6 && bin >= 1 && bin <= 7);
  return kShift[row - 1][bin - 1];
}

// The vertical spread at 10 km of class `cls`, 1 for A to 7 for G.
float SigmaZ10(int cls) {
  assert(cls >= 1 && cls <= 7);
  return kSigmaZ10[cls - 1];
}

int SpeedBin(float u) {
  if (u < 1.5f) return 1;
  if (u < 2.5f) return 2;
  if (u < 3.5f) return 3;
  if (u < 4.5f) return 4;
  if (u < 5.5f) return 5;
  if (u < 6.5f) return 6;
  return 7;
}

float TableSigmaZ10(int cls) {
  // Classes below A are treated as A, as the stability shift does.
  if (cls < 1) cls = 1;
  return SigmaZ10(cls);
}

// Real cube root by the power rule, keeping the sign of its argument.
float CubeRoot(float v) {
  float r = pm::Pow(std::fabs(v), 0.33333334f);
  return v < 0 ? -r : r;
}

}  // namespace

Stability AdjustStability(float VPH, float u, int CLAS, float width) {
  int cls = 1;
  int row = 0;
  float F = 0;
  int j = SpeedBin(u);
  if (CLAS > 1) {
    // A class beyond G has no row in the shift table: no wind is compatible.
    if (CLAS > 7) return kIncompatible;
    F = VPH * 6.82f / (width * 100);
    int r = 8 - CLAS;
    if (Shift(r, j) == 99) return kIncompatible;
    row = r;
    while (Shift(row, j) < 99) {
      F = F - Shift(row, j);
      if (F < 0) break;
      ++row;
      if (row > 6) break;
    }
    cls = 8 - row;
  }
  if (cls <= 1) {
    if (u < 4) return {true, SigmaZ10(1)};
    return kIncompatible;
  }
  float S = Shift(row, j);
  float lo = SigmaZ10(cls);
  float hi = SigmaZ10(cls - 1);
  return {true, lo + (hi - lo) * (S + F) / S};
}

bool PrepareDispersion(const Job& job, const Run& run, int j, LinkRun& lr) {
  const float u = run.U;
  const float sin45 = pm::Sin(45 * kDegToRad);
  lr.sigmaTheta = run.SIGTH * kDegToRad;
  lr.Lh = lr.phiDeg > 45 ? lr.W2 / lr.sinPhi : lr.W2 / sin45;

  // Transition distance: where the crosswind spread outgrows the mixing zone.
  lr.Xt = lr.W2 / lr.sinPhi;
  if (lr.L < lr.Xt) lr.Xt = static_cast<float>(lr.L);
  const float A = lr.W2 / 0.6744f;
  const float st = lr.sigmaTheta;
  const float c0 = 0.9f * A / std::sqrt(300 * u);
  float s = (std::sqrt(4 * st * A + c0 * c0) + c0) / (2 * st);
  float Xc = s * s;
  if (Xc / u > 550) {
    // Beyond 550 s the time scale grows with travel time: a depressed cubic.
    const float p = -A / st;
    const float q = -28 * std::sqrt(u) * A / st;
    const float delta = q * q / 4 + p * p * p / 27;
    if (delta >= 0) {
      const float r = std::sqrt(delta);
      s = CubeRoot(r - q / 2) + CubeRoot(-r - q / 2);
      Xc = s * s;
    }
  }
  if (Xc < lr.Xt) lr.Xt = Xc;
  if (lr.Xt < lr.Lh) lr.Xt = lr.Lh;

  const float VPH = run.VPHL[j];
  Stability st10 = AdjustStability(VPH, u, run.CLAS, lr.W);
  if (!st10.compatible) return false;

  if (lr.H < -1.5f) {
    lr.Fd = 0.72f * pm::Pow(std::fabs(lr.H), 0.83f);
    lr.FdMarker = lr.H;
  } else {
    lr.Fd = 1;
    lr.FdMarker = 1;
  }
  lr.Tr = lr.Fd * lr.Lh / u;
  lr.sigmaZ0 = lr.type == kParkingLot ? 1.0f : 1.5f + KESTREL_MUTATE(13, 0.1f, 0.2f) * lr.Tr;  // mutant 13

  lr.Fz = pm::Pow(job.Z0 / 10, KESTREL_MUTATE(14, 0.07f, 0.2f));  // mutant 14
  if (lr.wallRight != 0 && lr.wallLeft != 0) {
    // Between two walls the ambient spread belongs to the whole canyon width.
    const float between = -lr.wallLeft + std::fabs(lr.wallRight);
    lr.Sa10 = AdjustStability(VPH, u, run.CLAS, between).Sz10 * lr.Fz;
  } else {
    lr.Sa10 = TableSigmaZ10(run.CLAS) * lr.Fz;
  }
  lr.Sz10 = st10.Sz10 * lr.Fz;

  const float lnLh = pm::Log(lr.Lh);
  const float ln10k = pm::Log(10000.0f);
  const float lnSz10 = pm::Log(lr.Sz10);
  const float lnSz0 = pm::Log(lr.sigmaZ0);
  lr.b = (lnSz10 - lnSz0) / (ln10k - lnLh);
  lr.a = pm::Exp((lnSz10 - (lnLh + ln10k) * lr.b + lnSz0) / 2);

  lr.c = 0;
  if (lr.Xt < 10000 && run.CLAS != 1) {
    const float S = pm::Log(10000 / lr.Xt);
    lr.c = pm::Log(pm::Pow(lr.Sa10 / lr.Sz10, 1 / S)) / S;
    // Keep the growth rate of the vertical spread from turning negative
    // before 10 km.
    if (lr.c != 0 && -lr.b / (2 * lr.c) <= pm::Log(10000 / lr.Xt)) {
      lr.c = -lr.b / (2 * pm::Log(10000 / lr.Xt));
    }
  }
  return true;
}

Spread ElementSpread(const Run& run, const LinkRun& lr, float x) {
  const float u = run.U;
  Spread sp;
  sp.sigmaZ = x <= lr.Lh ? lr.sigmaZ0 : lr.a * pm::Pow(x, lr.b);
  if (x > lr.Xt) {
    const float r = x / lr.Xt;
    sp.sigmaZ = sp.sigmaZ * pm::Pow(r, lr.c * pm::Log(r));
  }
  sp.Kz = sp.sigmaZ * sp.sigmaZ * u / (2 * x);
  sp.t = x / u;
  const float TL = sp.t > 550 ? 0.001f * (sp.t * sp.t) : 300.0f;
  const float f = 1 / (KESTREL_MUTATE(2, 0.9f, 0.3f) * std::sqrt(sp.t / TL) + 1);  // mutant 2
  sp.sigmaY = x * lr.sigmaTheta * f;
  return sp;
}

}  // namespace kestrel
