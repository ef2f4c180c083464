#include "model/driver/run_records.h"

#include <string>

#include "model/dispersion/dispersion.h"
#include "model/driver/messages.h"

namespace kestrel {

void RunRecords::ReadTraffic(int headerLine) {
  if (run_.NEWVPH != 0) deck_.ReadReals(RecordKind::kTrafficVolumes, run_.VPHL.data(), job_.NLINK);
  if (run_.NEWEF != 0) deck_.ReadReals(RecordKind::kEmissionFactors, run_.EFL.data(), job_.NLINK);
  if (run_.NEWINT != 0) {
    for (int p = 0; p < job_.nIntersections; ++p) ReadIntersectionRun(p);
    intersectionsRead_ = true;
  }
  // The element emission of an intersection link divides by NCYC.
  if (job_.nIntersections > 0 && !intersectionsRead_)
    deck_.FailAt(headerLine, RecordKind::kRunHeader, "NO INTERSECTION RUN RECORD HAS BEEN READ YET.");
}

void RunRecords::ReadIntersectionRun(int p) {
  IntersectionRunData& d = run_.intersection[p];
  deck_.ReadFree(RecordKind::kIntersectionRun, {d.NCYC, d.NDLA, d.VPHO, d.EFI, d.IDT1, d.IDT2});
  if (d.NCYC <= 0)
    deck_.FailAt(deck_.ValueLine(0), RecordKind::kIntersectionRun,
                 "NCYC= " + std::to_string(d.NCYC) + " MUST BE GREATER THAN 0.");
  if (!PrepareIntersectionRun(job_, run_, p)) {
    const int j = job_.intersectionLinks[p];
    const Link& l = job_.links[j];
    // The message shows lengths in the unit the report echoes.
    const float unit = job_.metreEcho ? 1.0f : job_.SCALE;
    StopStopLine(out_, j + 1, l.STPL, run_.queue[p].LQU / unit, l.ldcl / unit);
  }
}

void RunRecords::ReadMeteorologyValues() {
  if (job_.PTYP == 2) {
    deck_.ReadFree(RecordKind::kMeteorology, {run_.BRG, run_.U, run_.CLAS, run_.MIXH, run_.SIGTH, run_.TEMP,
                                              run_.O3, run_.NO, run_.NO2, run_.KR});
  } else {
    deck_.ReadFree(RecordKind::kMeteorology,
                   {run_.BRG, run_.U, run_.CLAS, run_.MIXH, run_.SIGTH, run_.AMB, run_.TEMP});
  }
}

void RunRecords::ReadMeteorology(int headerLine) {
  if (run_.NEWMET == 0) {
    if (!metRead_)
      deck_.FailAt(headerLine, RecordKind::kRunHeader, "NO METEOROLOGY RECORD HAS BEEN READ YET.");
    run_.BRG = run_.savedBRG;
    return;
  }
  ReadMeteorologyValues();
  // The spreads divide by the wind speed and look the class up in 1 to 7.
  if (!(run_.U > 0))
    deck_.FailAt(deck_.ValueLine(1), RecordKind::kMeteorology,
                 "U= \"" + std::string(deck_.ValueText(1)) + "\" MUST BE GREATER THAN 0.");
  if (run_.CLAS < 1 || run_.CLAS > 7)
    deck_.FailAt(deck_.ValueLine(2), RecordKind::kMeteorology,
                 "CLAS= " + std::to_string(run_.CLAS) + " MUST BE 1 TO 7.");
  // The crosswind spread is proportional to the wind's standard deviation:
  // without one the plume has no width.
  if (!(run_.SIGTH > 0))
    deck_.FailAt(deck_.ValueLine(4), RecordKind::kMeteorology,
                 "SIGTH= \"" + std::string(deck_.ValueText(4)) + "\" MUST BE GREATER THAN 0.");
  // The conversion to parts per million divides by the absolute
  // temperature (particulate, in micrograms per cubic metre, uses none).
  const int tempIndex = job_.PTYP == 2 ? 5 : 6;
  if (job_.PTYP != 4 && !(run_.TEMP > -273))
    deck_.FailAt(deck_.ValueLine(tempIndex), RecordKind::kMeteorology,
                 "TEMP= \"" + std::string(deck_.ValueText(tempIndex)) + "\" MUST BE GREATER THAN -273.");
  SettleMeteorology(job_, run_);
  metRead_ = true;
}

void SettleMeteorology(const Job& job, Run& run) {
  if (job.PTYP == 2) {
    run.AMB = run.NO2;
    run.k1 = NitrogenDioxideRate(run.TEMP);
  }
  run.savedBRG = run.BRG;
}

}  // namespace kestrel
