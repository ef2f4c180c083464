// The contributions of the links to one receptor's value in one report, as
// bars, the largest first: the link shares the model gave (in the report's
// unit, ambient not included), named as the results name the links. Past
// kContributionBars links the chart draws the rest as one bar "N other
// links"; the table copied holds every link. A run group's report has no shares: an empty
// plot with a note saying so.
#pragma once

#include "editor/plots/plot_data.h"

namespace zph {

struct ResultsFile;

inline constexpr int kContributionBars = 15;

// `report` 0-based, `receptor` the input index.
PlotData ContributionPlot(const ResultsFile& file, int report, int receptor);

}  // namespace zph
