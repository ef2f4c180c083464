// An hour of the year as a standard run of the deck's job: the base run's
// traffic volumes and emission factors times the profile's factors for the
// hour, the hour's meteorology, named by its time, and then what the driver
// derives from a run's meteorology (nitrogen dioxide's ambient value and
// rate, the ppm factor), exactly as the same run read from a deck.
#pragma once

#include "model/state/state.h"
#include "model/year/time_line.h"
#include "model/year/traffic_profile.h"

namespace kestrel::year {

// `run` becomes the hour's run; its tables are the job's size. profile may be null.
void MakeHourRun(const Job& job, const Run& base, const TrafficProfile* profile, const YearHour& hour, Run& run);

}  // namespace kestrel::year
