#include "model/dispersion/worst_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrel {
namespace {

// Totals from a table by angle (0 for angles not set); records every angle
// it is asked for.
class TableEvaluator : public TrialEvaluator {
 public:
  std::array<float, 361> totals{};
  std::vector<int> asked;
  RunOutcome Evaluate(int angle, Trial& trial) override {
    asked.push_back(angle);
    trial.total = totals.at(angle);
    trial.link.fill(0);
    trial.link[0] = trial.total;
    return {};
  }
  // A single peak: 100 at `peak`, one less per degree away from it.
  static TableEvaluator Peak(int peak) {
    TableEvaluator e;
    for (int a = 0; a <= 360; ++a) {
      const int d = std::abs(a - peak) % 360;
      e.totals[a] = 100.0f - std::min(d, 360 - d);
    }
    return e;
  }
  std::vector<int> Fine() const { return {asked.end() - 9, asked.end()}; }
};

const Sector kEverywhere{90, 90};  // equal bounds admit every angle

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int a = from; a <= to; ++a) v.push_back(a);
  return v;
}
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(WorstCaseSearchTest, FineScanOnTheSlowerFallingSideWrapsThroughNorth) {
  struct Case {
    int peak;
    std::vector<int> fine;
  };
  const Case cases[] = {
      // B = 360 (T(360) = 97 beats T(10) = 93); 1 beats 359: 2..8.
      {3, Concat({359, 1}, Range(2, 8))},
      // B = 360 credited 96 + 0.12 |94 - 86|; 359 beats 1: 352..358.
      {356, Concat({359, 1}, Range(352, 358))},
      // 350 and 360 score the same (95 + 0.12 * 10): the earlier, 350, is kept.
      {355, Concat({349, 351}, Range(352, 358))},
      // B = 120 (96 + 0.12 |86 - 94| against 94 + 0.12 |96 - 84|).
      {124, Concat({119, 121}, Range(122, 128))},
      {116, Concat({119, 121}, Range(112, 118))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peak);
    TableEvaluator e = TableEvaluator::Peak(c.peak);
    WorstCase worst;
    ASSERT_TRUE(SearchWorstAngle(&kEverywhere, 1, e, worst).ok());
    EXPECT_EQ(e.asked.size(), 36u + 9u);
    EXPECT_EQ(e.Fine(), c.fine);
    EXPECT_EQ(worst.brg, c.peak);
    EXPECT_EQ(worst.conc, 100);
    EXPECT_EQ(worst.link[0], 100);
  }
}

TEST(WorstCaseSearchTest, NeighbourCreditCanChooseALowerAngle) {
  TableEvaluator e;
  for (int a = 10; a <= 100; a += 10) e.totals[a] = 10;
  e.totals[110] = 9.5f;  // scores 9.5 + 0.12 * |10 - 0| = 10.7 against 10 + 0.12 * 0.5 for 100
  WorstCase worst;
  SearchWorstAngle(&kEverywhere, 1, e, worst);
  EXPECT_EQ(worst.brg, 110);
  EXPECT_EQ(worst.conc, 9.5f);  // the total, not the score
  EXPECT_EQ(e.Fine(), Concat({109, 111}, Range(102, 108)));
}

TEST(WorstCaseSearchTest, ThreeSixtyIsCreditedWithTenAsNeighbour) {
  TableEvaluator e;
  e.totals[10] = 10;   // no computed neighbour before it: scores 10
  e.totals[360] = 9;   // 9 + 0.12 * |T(350) - T(10)| = 10.2
  WorstCase worst;
  SearchWorstAngle(&kEverywhere, 1, e, worst);
  EXPECT_EQ(worst.brg, 360);
  EXPECT_EQ(worst.conc, 9);
}

TEST(WorstCaseSearchTest, ClosingScoreOfThreeSixtyUsesTheAngleTriedBeforeIt) {
  // Only 10, 200 and 360 are admitted. 360 is credited with
  // 0.12 |T(200) - T(10)| (not with the uncomputed 350), and only when 10
  // was computed; 10 itself scores its own total, as 200 does.
  const Sector ten{5, 15}, twoHundred{195, 205}, north{355, 360};
  struct Case {
    std::vector<Sector> sectors;
    float t10, t200, t360;
    int brg;
  };
  const Case cases[] = {
      {{ten, twoHundred, north}, 10, 2, 9.2f, 360},  // 9.2 + 0.96 = 10.16 beats 10
      {{ten, twoHundred, north}, 10, 2, 8.9f, 10},   // 8.9 + 0.96 = 9.86
      {{twoHundred, north}, 10, 9, 8.9f, 200},       // no 10: 360 scores 8.9 against 9
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t360);
    TableEvaluator e;
    e.totals[10] = c.t10;
    e.totals[200] = c.t200;
    e.totals[360] = c.t360;
    WorstCase worst;
    SearchWorstAngle(c.sectors.data(), static_cast<int>(c.sectors.size()), e, worst);
    EXPECT_EQ(worst.brg, c.brg);
    EXPECT_EQ(worst.conc, e.totals[c.brg]);
  }
}

TEST(WorstCaseSearchTest, GapsInTheSectorsBreakTheNeighbourRun) {
  // Sectors admit 100..120 and 140: 120 has only one computed neighbour and
  // is credited with its own total.
  const Sector sectors[] = {{95, 125}, {135, 145}};
  TableEvaluator e;
  e.totals[100] = 5;
  e.totals[110] = 8;
  e.totals[120] = 9;
  e.totals[140] = 0;
  WorstCase worst;
  SearchWorstAngle(sectors, 2, e, worst);
  // 110 scores 8 + 0.12 * 4 = 8.48; 120 scores 9.
  EXPECT_EQ(std::vector<int>(e.asked.begin(), e.asked.end() - 9), (std::vector<int>{100, 110, 120, 140}));
  EXPECT_EQ(worst.brg, 120);
}

TEST(WorstCaseSearchTest, NoAdmittedAngleScansAroundNorth) {
  const Sector narrow{41.5f, 48.5f};
  TableEvaluator e;
  WorstCase worst;
  SearchWorstAngle(&narrow, 1, e, worst);
  EXPECT_EQ(e.asked, Concat({359, 1}, Range(352, 358)));  // ties go to the low side
  EXPECT_EQ(worst.brg, 0);
  EXPECT_EQ(worst.conc, 0);

  TableEvaluator rising;
  rising.totals[1] = 1;
  rising.totals[5] = 3;
  SearchWorstAngle(&narrow, 1, rising, worst);
  EXPECT_EQ(rising.asked, Concat({359, 1}, Range(2, 8)));
  EXPECT_EQ(worst.brg, 5);
  EXPECT_EQ(worst.conc, 3);
}

TEST(WorstCaseSearchTest, FailedTrialEndsTheSearch) {
  class Failing : public TrialEvaluator {
   public:
    int calls = 0;
    RunOutcome Evaluate(int, Trial&) override {
      ++calls;
      RunOutcome o;
      o.kind = RunOutcome::Kind::kWindSpeedIncompatible;
      return o;
    }
  } failing;
  WorstCase worst;
  EXPECT_EQ(SearchWorstAngle(&kEverywhere, 1, failing, worst).kind, RunOutcome::Kind::kWindSpeedIncompatible);
  EXPECT_EQ(failing.calls, 1);
}

// Sectors from link geometry; receptor at the origin.
Link MakeLink(float x1, float y1, float x2, float y2) {
  Link l;
  l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
  l.length = std::hypot(double(x2) - x1, double(y2) - y1);
  return l;
}

std::vector<int> AdmittedCoarse(const Sector& s) {
  std::vector<int> v;
  for (int a = 10; a <= 360; a += 10)
    if (SectorAdmits(s, a)) v.push_back(a);
  return v;
}

TEST(WorstCaseSectorTest, BoundsFromTheLinkEnds) {
  std::vector<int> north = Concat(Range(1, 9), Range(27, 36)), south = Range(9, 27);
  for (int& a : north) a *= 10;
  for (int& a : south) a *= 10;
  struct Case {
    Link link;
    std::vector<int> admitted;
  };
  const Case cases[] = {
      {MakeLink(-100, 0, 100, 0), north},  // bounds 270 and 90, delta -180: through north
      {MakeLink(100, 0, -100, 0), south},  // bounds 90 and 270, delta 180: through south
      // North of the receptor, ends at 63.4 and 296.6 degrees: swapped, through north.
      {MakeLink(100, 50, -100, 50), {10, 20, 30, 40, 50, 60, 300, 310, 320, 330, 340, 350, 360}},
      {MakeLink(-100, 50, 100, 50), {10, 20, 30, 40, 50, 60, 300, 310, 320, 330, 340, 350, 360}},
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(AdmittedCoarse(LinkSector(cases[k].link, 0, 0)), cases[k].admitted);
  }
  // Ends due east and south-east: 90 to 135.
  const Sector se = LinkSector(MakeLink(100, 0, 100, -100), 0, 0);
  EXPECT_FLOAT_EQ(se.b1, 90);
  EXPECT_FLOAT_EQ(se.b2, 135);
}

TEST(WorstCaseSectorTest, ReceptorOnALinkEndAdmitsEveryCoarseAngle) {
  const Link link = MakeLink(0.3f, -7.1f, 100.7f, 50.9f);
  for (const auto& [xr, yr] : {std::pair{0.3f, -7.1f}, std::pair{100.7f, 50.9f}}) {
    const Sector s = LinkSector(link, xr, yr);
    EXPECT_EQ(s.b1, s.b2);
    EXPECT_EQ(AdmittedCoarse(s).size(), 36u);
  }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Two at-grade links crossing at right angles and two receptors near them.
struct Site {
  Job job;
  Run run;
  Results results;
  Site() {
    job.PTYP = 1;
    job.Z0 = 10;
    job.NLINK = 2;
    job.NRECP = 2;
    SetLink(0, -500, 0, 500, 0);
    SetLink(1, 0, -500, 0, 500);
    job.receptors[0].x = 30, job.receptors[0].y = 15, job.receptors[0].z = 1.8f;
    job.receptors[1].x = -60, job.receptors[1].y = -100, job.receptors[1].z = 1.8f;
    run.RTYP = 3;
    run.VPHL[0] = 3000, run.EFL[0] = 10;
    run.VPHL[1] = 1500, run.EFL[1] = 20;
    run.U = 1, run.CLAS = 6, run.MIXH = 1000, run.SIGTH = 15, run.AMB = 0.5f, run.TEMP = 20;
    run.FPPM = 0.02241f * (293.0f / 273) / 28;
  }
  void SetLink(int j, float x1, float y1, float x2, float y2) {
    Link& l = job.links[j];
    l.TYPE = kAtGrade;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.w = 30;
    l.length = std::hypot(double(x2) - x1, double(y2) - y1);
  }
};

TEST(WorstCaseRunTest, ReportsTheStandardRunAtTheFoundBearing) {
  Site s;
  ASSERT_TRUE(ComputeWorstCaseRun(s.job, s.run, s.results).ok());
  for (int i = 0; i < s.job.NRECP; ++i) {
    SCOPED_TRACE(i);
    const WorstCase w = s.results.worst[i];
    EXPECT_GE(w.brg, 1);
    EXPECT_LE(w.brg, 360);
    EXPECT_GT(w.conc, s.run.AMB);

    Site again;
    again.run.BRG = w.brg;
    ASSERT_TRUE(ComputeStandardRun(again.job, again.run, again.results).ok());
    float sum = 0;
    for (int j = 0; j < again.job.NLINK; ++j) {
      const float c = again.results.C[i][j] * again.run.FPPM;
      EXPECT_EQ(w.link[j], c) << j;
      sum += c;
    }
    EXPECT_EQ(w.conc, sum + again.run.AMB);
  }
}

TEST(WorstCaseRunTest, RunLevelOutcomesEndTheRun) {
  Site incompatible;
  incompatible.run.CLAS = 1;  // class A with 5 m/s
  incompatible.run.U = 5;
  EXPECT_EQ(ComputeWorstCaseRun(incompatible.job, incompatible.run, incompatible.results).kind,
            RunOutcome::Kind::kWindSpeedIncompatible);

  Site canyon;
  canyon.job.links[1].MIXWA = canyon.job.links[1].mixwa = 40;
  canyon.job.hasCanyonLink = true;
  EXPECT_EQ(ComputeWorstCaseRun(canyon.job, canyon.run, canyon.results).kind, RunOutcome::Kind::kCanyonWorstCase);
}

}  // namespace
}  // namespace kestrel
