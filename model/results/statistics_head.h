// What a year's statistics file says besides its rows: the year's inputs
// (the deck's, the meteorology file's and the profile's fingerprints, the
// station, the receptors it holds) and, in the JSON form, the head built of
// them and of the statistics: the limits, the conversion settings, the
// unit, the counts of hours and the hours not computed, by time.
#pragma once

#include <string>

#include "model/met/met_hour.h"
#include "model/results/placement.h"
#include "model/results/results_json.h"
#include "model/state/job.h"
#include "model/statistics/year_statistics.h"

namespace kestrel::results {

struct YearInputs {
  const Job& job;          // the receptors the year computed
  int receptorBase = 0;    // job's receptor i is the deck's base + i + 1
  int deckReceptors = 0;
  std::string deckSha256, metSha256, profileSha256;  // profile: "" for none
  met::MetFormat metFormat = met::MetFormat::kSurface;
  std::string station;
  const Placement* placement = nullptr;  // the NAME.prj beside the deck, if any
};

// The "kind" of a statistics file's head.
inline constexpr const char* kStatisticsKind = "year";

// Every member of the JSON head, in order; "receptors" is the range the
// file holds. The rows follow as "statistics".
Json StatisticsHead(const YearInputs& inputs, const statistics::YearStatistics& statistics);

// The head as the JSON file writes it, without its closing brace: the
// members of StatisticsHead, and for a job placed on the earth "crs" and
// "origin" after "length_unit", as in the results of single runs.
std::string StatisticsHeadText(const YearInputs& inputs, const statistics::YearStatistics& statistics);

}  // namespace kestrel::results
