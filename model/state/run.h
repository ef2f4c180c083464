// One run of the deck as far as read: its header, traffic, intersection
// records and meteorology. Replaced run by run; traffic and meteorology stay
// in force until a run brings new ones.
#pragma once

#include "model/state/fixed_text.h"
#include "model/state/limits.h"
#include "model/state/table.h"

namespace kestrel {

// One intersection run record (NEWINT), per intersection link.
struct IntersectionRunData {
  int NCYC = 0, NDLA = 0;
  float VPHO = 0, EFI = 0, IDT1 = 0, IDT2 = 0;
};

// Queue quantities derived from an intersection run record, kept while in force.
struct IntersectionQueue {
  float LQU = 0;                    // queue length, metres
  int G1 = 0, G2 = 0, G3 = 0;       // queue groups
  float L1 = 0, L2 = 0, L3 = 0, T1 = 0;
  float vs = 0, aa = 0, ad = 0;     // cruise speed, acceleration, deceleration
  float Ri = 0, Rd = 0, Ra = 0, Rc = 0;  // modal rates, micrograms per second per vehicle
  float Pq = 0, Pg = 0, Pe = 0, Pd = 0, Pa = 0;  // zone marks, metres from end 1
  // Speed-dependent factors of the acceleration and cruise rates, which scale
  // with the emission factor in force for the run.
  float raBase = 0, rcBase = 0;
};

struct Run {
  // The classic tables: 20 links.
  Run() { SizeTables(kMaxLinks); }
  // Sizes the per-link tables (cleared) for a deck's link count.
  void SizeTables(int linkCount) {
    const auto n = static_cast<std::size_t>(linkCount);
    VPHL.Resize(n);
    EFL.Resize(n);
    intersection.Resize(n);
    queue.Resize(n);
  }

  int RTYP = 0;  // after the replacement of a closing 9
  int NEWVPH = 0, NEWEF = 0, NEWINT = 0, NEWMET = 0;
  FixedText<12> RUNNAME;
  Table<float> VPHL;
  Table<float> EFL;
  Table<IntersectionRunData> intersection;  // by intersection position
  Table<IntersectionQueue> queue;           // by intersection position
  float BRG = 0, U = 0;
  int CLAS = 0;
  float MIXH = 0, SIGTH = 0, AMB = 0, TEMP = 0;
  float O3 = 0, NO = 0, NO2 = 0, KR = 0;  // nitrogen dioxide form only
  float k1 = 0;                           // NO + O3 rate, per ppm per second
  float savedBRG = 0;  // the bearing of the latest meteorology record
  float FPPM = 0;
};

}  // namespace kestrel
