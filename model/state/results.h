// What the computation leaves for the report: the concentration table of the
// latest run, the worst-case results, and the tables of the run group in
// progress. Sized once for the job; the run-group columns widen when a large
// job's group outgrows them, between runs.
#pragma once

#include "model/state/limits.h"
#include "model/state/table.h"

namespace kestrel {

struct WorstCase {
  float conc = 0;  // highest total, including AMB
  float brg = 0;   // bearing the wind comes from, degrees
  Table<float> link = Table<float>(kMaxLinks);  // converted link shares at that bearing
};

// Meteorology of one run of a group, as the group tables print it.
struct GroupRun {
  float U = 0, BRG = 0;
  int CLAS = 0;
  float AMB = 0, MIXH = 0, SIGTH = 0, TEMP = 0;
  float NO2 = 0, NO = 0, O3 = 0, KR = 0;
};

// Canyon/bluff marks of a receptor-link pair.
inline constexpr char kCanyonNone = ' ';
inline constexpr char kCanyonNormal = '.';
inline constexpr char kCanyonExtended = 'X';
inline constexpr char kCanyonOmitted = 'O';

struct Results {
  // The classic tables: 20 receptors, 20 links, 24 runs of a group.
  Results() { SizeTables(kMaxReceptors, kMaxLinks, kMaxRuns); }
  // Sizes every table (cleared) for the job's counts and a first run-group length.
  void SizeTables(int receptorCount, int linkCount, int groupRunCount) {
    const auto r = static_cast<std::size_t>(receptorCount);
    const auto l = static_cast<std::size_t>(linkCount);
    const auto k = static_cast<std::size_t>(groupRunCount);
    C.Resize(r, l);
    total.Resize(r);
    worst.Resize(r);
    for (WorstCase& w : worst) w.link.Resize(l);
    groupSum.Resize(r);
    groupRuns.Resize(k);
    groupVPH.Resize(l, k);
    groupEF.Resize(l, k);
    canyonCode.Resize(r, l);
  }
  // Room for at least `groupRunCount` runs in the group tables, keeping their contents.
  void ReserveGroupRuns(int groupRunCount) {
    const auto k = static_cast<std::size_t>(groupRunCount);
    if (k <= groupRuns.size()) return;
    Table<GroupRun> runs(k);
    std::copy(groupRuns.begin(), groupRuns.end(), runs.begin());
    groupRuns = std::move(runs);
    groupVPH.ResizeColumns(k);
    groupEF.ResizeColumns(k);
  }

  Table2<float> C;             // C[receptor][link]
  Table<float> total;          // standard run totals, with AMB
  Table<WorstCase> worst;
  Table<float> groupSum;
  Table<GroupRun> groupRuns;
  Table2<int> groupVPH;        // [link][k], rounded down
  Table2<float> groupEF;       // [link][k]
  Table2<char> canyonCode;     // [receptor][link]
  bool anyCanyonMark = false;  // some pair marked O or X; set by the computation, never cleared
};

}  // namespace kestrel
