// The plots of one receptor after a year:
//  - its hourly series over the whole time line (the file's first hour to
//    its last), the hours not computed left empty, with the running 8-hour
//    average (year/running_average.h) and the 1-hour and 8-hour limits the
//    year counted as lines across;
//  - the distribution of its computed hours: the values sorted from the
//    highest, against their rank, with the second-highest hour and the
//    98th percentile of the hours (the rank rule of the standards,
//    model/statistics/percentile.h) marked;
//  - the links of its highest hour, largest first.
#pragma once

#include "editor/plots/plot_data.h"

namespace zph {

class HourlyTable;
struct YearReceptor;
struct YearResults;

// The time of an hour (its serial) as a plot's time axis takes it: the
// milliseconds to the hour's end from 1970-01-01 00:00.
double HourMilliseconds(long long serial);

PlotData SeriesPlot(const YearResults& year, const HourlyTable& table, int receptor);
PlotData DistributionPlot(const YearResults& year, const HourlyTable& table, int receptor);
PlotData HighestHourPlot(const YearResults& year, int receptor);

// " The 1-hour limit 35 PPM, above twice the highest value, is off the
// scale." for the rules a chart leaves off (platform/qt_charts.h), or "".
QString OffScale(const PlotData& plot, const std::vector<double>& values);

}  // namespace zph
