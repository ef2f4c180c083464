// Small jobs built in code for the dispersion tests: metre geometry, one
// standard run, carbon monoxide.
#pragma once

#include <cmath>

#include "model/dispersion/dispersion.h"
#include "model/state/state.h"

namespace kestrel::testing {

struct LinkSpec {
  float x1, y1, x2, y2;
  float w = 10;
  float h = 0;
  int type = kAtGrade;
  float right = 0, left = 0;  // canyon/bluff widths as in the deck
};

inline void AddLink(Job& job, const LinkSpec& s) {
  Link& l = job.links[job.NLINK++];
  l.TYPE = s.type;
  l.x1 = l.XL1 = s.x1;
  l.y1 = l.YL1 = s.y1;
  l.x2 = l.XL2 = s.x2;
  l.y2 = l.YL2 = s.y2;
  l.w = l.WL = s.w;
  l.h = l.HL = s.h;
  l.mixwa = l.MIXWA = s.right;
  l.MIXWB = s.left;
  l.mixwbNeg = -s.left;
  const double dx = static_cast<double>(s.x2) - s.x1, dy = static_cast<double>(s.y2) - s.y1;
  l.length = std::sqrt(dx * dx + dy * dy);
  if (l.IsCanyon()) job.hasCanyonLink = true;
}

inline void AddReceptor(Job& job, float x, float y, float z = 1.8f) {
  Receptor& r = job.receptors[job.NRECP++];
  r.x = r.XR = x;
  r.y = r.YR = y;
  r.z = r.ZR = z;
}

inline Job BasicJob() {
  Job job;
  job.PTYP = 1;
  job.MOLWT = 28;
  job.Z0 = 10;  // roughness factor 1
  job.SCALE = 1;
  return job;
}

// A standard run with the same traffic on every link.
inline Run BasicRun(float brg, float u = 1, int cls = 4, float vph = 1000, float ef = 10) {
  Run run;
  run.RTYP = 1;
  run.BRG = brg;
  run.U = u;
  run.CLAS = cls;
  run.MIXH = 1000;
  run.SIGTH = 15;
  run.TEMP = 20;
  run.VPHL.fill(vph);
  run.EFL.fill(ef);
  return run;
}

// Runs the standard computation into fresh results.
inline RunOutcome Compute(const Job& job, Run run, Results& results) {
  results = Results{};
  return ComputeStandardRun(job, run, results);
}

}  // namespace kestrel::testing
