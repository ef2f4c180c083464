/*
 * Builds the hour's run in layers: a copy of the base run, the profile's factors, the hour's
 * meteorology, then the values derived from it.
 */
#include "model/year/hour_run.h"

#include "model/driver/run_loop.h"
#include "model/driver/run_records.h"

namespace kestrel::year {

void MakeHourRun(const Job& job, const Run& base, const TrafficProfile* profile, const YearHour& hour, Run& run) {
  // The full copy clears what an earlier hour left in a reused run, so factors multiply base
  // values and never compound.
  run = base;
  for (int j = 0; profile && j < job.NLINK; ++j) {
    const Factors f = profile->At(j, hour.time);
    run.VPHL[j] = base.VPHL[j] * f.traffic;
    run.EFL[j] = base.EFL[j] * f.emission;
  }
  const met::RunMeteorology& m = hour.met;
  run.RTYP = 1;
  run.RUNNAME.Assign(met::RunNameText(hour.time));
  run.BRG = m.BRG;
  run.U = m.U;
  run.CLAS = m.CLAS;
  run.MIXH = m.MIXH;
  run.SIGTH = m.SIGTH;
  run.TEMP = m.TEMP;
  if (job.PTYP == 2) {
    run.O3 = m.O3;
    run.NO = m.NO;
    run.NO2 = m.NO2;
    run.KR = m.KR;
  } else {
    run.AMB = m.AMB;
  }
  SettleMeteorology(job, run);
  // Needs run.TEMP, so it follows the meteorology.
  run.FPPM = PartsPerMillionFactor(job, run.TEMP);
}

}  // namespace kestrel::year
