/*
 * Builds the plots of one receptor from a year's results and its table of hourly values. Hours are
 * handled as serial numbers: SerialOf reads one from text, TimeOf writes it back and
 * HourMilliseconds places it on the time axis. SeriesPlot lays the values on an unbroken time
 * line, DistributionPlot ranks them without regard to time, and HighestHourPlot needs just the
 * links stored with the receptor. OffScale reads the plot's rules, so it must run after they are
 * added.
 */
#include "editor/plots/year_plots.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "editor/year/hourly_table.h"
#include "editor/year/running_average.h"
#include "editor/year/year_results.h"
#include "model/met/hour_time.h"
#include "model/statistics/percentile.h"

namespace zph {
namespace {

constexpr double kMsPerHour = 3600.0 * 1000.0;

// Expects year, month, day and hour split by hyphens or a space, as in "2021-03-05 14". Text with
// another number of parts gives 0.
long long SerialOf(const QString& time) {
  kestrel::met::HourTime t;
  const QStringList parts = time.split(QRegularExpression(QStringLiteral("[- ]")));
  if (parts.size() != 4) return 0;
  t.year = parts[0].toInt(), t.month = parts[1].toInt(), t.day = parts[2].toInt(), t.hour = parts[3].toInt();
  return kestrel::met::HourSerial(t);
}

QString TimeOf(long long serial) { return QString::fromStdString(kestrel::met::TimeText(kestrel::met::FromSerial(serial))); }

QString ReceptorName(const YearResults& year, int receptor) {
  const YearReceptor* r = year.Receptor(receptor);
  return r ? r->name.trimmed() : QStringLiteral("receptor %1").arg(receptor);
}

// The first limit with this period wins. Without one the result is empty and callers draw no rule.
std::optional<double> LimitOf(const YearResults& year, const char* period) {
  for (const YearLimit& l : year.limits)
    if (l.period == QLatin1String(period)) return l.value;
  return std::nullopt;
}

}  // namespace

QString OffScale(const PlotData& plot, const std::vector<double>& values) {
  // Starting from 0 means that empty, all-NaN or all-negative values name no rule. With a highest
  // value of 12, a limit of 35 is named because it exceeds 24, while a limit of 20 is not.
  double high = 0;
  for (double v : values)
    if (std::isfinite(v)) high = std::max(high, v);
  QStringList off;
  for (const PlotRule& rule : plot.rules)
    if (high > 0 && rule.y > 2 * high) off << rule.label;
  if (off.isEmpty()) return QString();
  // The leading space lets the sentence follow another in a note; DistributionPlot, where it
  // stands alone, trims it.
  return QStringLiteral(" The %1, above twice the highest value, %2 off the scale.")
      .arg(off.join(QStringLiteral(" and ")), off.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
}

// The added 1 moves from the start of the hour to its end: serial 0 gives 3,600,000 ms.
double HourMilliseconds(long long serial) { return (double(serial) + 1) * kMsPerHour; }

PlotData SeriesPlot(const YearResults& year, const HourlyTable& table, int receptor) {
  PlotData plot;
  const QString unit = year.reports.unit;
  plot.title = QStringLiteral("Hourly concentrations at %1").arg(ReceptorName(year, receptor));
  plot.xTitle = QStringLiteral("time (hour ending)");
  plot.yTitle = unit;
  plot.xAxis = PlotAxis::Time;
  const long long first = SerialOf(year.first), last = SerialOf(year.last);
  if (last < first) return plot;
  // Both ends count, so serials 10 to 14 need 5 slots. Slots start as NaN, and those with no
  // computed hour stay that way and leave a gap in the line.
  std::vector<float> hours(std::size_t(last - first + 1), std::numeric_limits<float>::quiet_NaN());
  const std::vector<float> values = table.Values(receptor);
  for (std::size_t k = 0; k < values.size(); ++k) {
    // Values and Hours run in parallel, so the same k gives a value and its serial. An hour
    // outside the year's first and last is skipped.
    const long long at = table.Hours()[k] - first;
    if (at >= 0 && at < static_cast<long long>(hours.size())) hours[std::size_t(at)] = values[k];
  }
  // The average is taken over the filled-out time line, not the computed values alone, so that
  // neighbouring entries are really consecutive hours. The loop below reads it with the same index
  // as hours.
  const std::vector<float> eight = RunningEightHour(hours);
  PlotSeries hourly{QStringLiteral("1-hour (%1)").arg(unit), PlotStyle::Line, {}};
  PlotSeries running{QStringLiteral("8-hour running average (%1)").arg(unit), PlotStyle::Line, {}};
  for (long long s = first; s <= last; ++s) {
    plot.x.push_back(HourMilliseconds(s));
    plot.xText << TimeOf(s);
    hourly.y.push_back(hours[std::size_t(s - first)]);
    running.y.push_back(eight[std::size_t(s - first)]);
  }
  plot.series = {hourly, running};
  if (const auto l = LimitOf(year, "1h")) plot.rules.push_back({QStringLiteral("1-hour limit %1 %2").arg(PlotNumber(*l), unit), *l});
  if (const auto l = LimitOf(year, "8h")) plot.rules.push_back({QStringLiteral("8-hour limit %1 %2").arg(PlotNumber(*l), unit), *l});
  plot.note = QStringLiteral("%1 of the %2 hours computed; drag along the time axis to zoom, right-click to zoom out.")
                  .arg(values.size())
                  .arg(hours.size());
  plot.note += OffScale(plot, plot.series[0].y);
  return plot;
}

PlotData DistributionPlot(const YearResults& year, const HourlyTable& table, int receptor) {
  PlotData plot;
  const QString unit = year.reports.unit;
  std::vector<float> values = table.Values(receptor);
  plot.title = QStringLiteral("Distribution of the %1 hours computed at %2").arg(values.size()).arg(ReceptorName(year, receptor));
  plot.xTitle = QStringLiteral("rank (1 the highest)");
  plot.yTitle = unit;
  plot.xAxis = PlotAxis::Number;
  // The percentile mark below needs at least one value, so an empty table stops here with just
  // titles.
  if (values.empty()) return plot;
  // Highest first; equal values keep no order that matters.
  std::sort(values.begin(), values.end(), std::greater<float>());
  PlotSeries sorted{QStringLiteral("1-hour (%1)").arg(unit), PlotStyle::Line, {}};
  for (std::size_t k = 0; k < values.size(); ++k) {
    plot.x.push_back(double(k + 1));
    plot.xText << QString::number(k + 1);
    sorted.y.push_back(values[k]);
  }
  plot.series = {sorted};
  // Ranks start at 1 and indexes at 0, so the mark at X 2 takes values[1]. A single value has no
  // second highest.
  if (values.size() >= 2) plot.marks.push_back({QStringLiteral("2nd highest %1").arg(PlotNumber(values[1])), 2, values[1]});
  const int rank = kestrel::statistics::Percentile98RankFromTop(static_cast<int>(values.size()));
  // The rank counts from the top starting at 1, so it must lie between 1 and the number of values.
  const float p98 = values[std::size_t(rank - 1)];
  plot.marks.push_back({QStringLiteral("98th percentile %1 (rank %2)").arg(PlotNumber(p98)).arg(rank), double(rank), p98});
  if (const auto l = LimitOf(year, "1h")) plot.rules.push_back({QStringLiteral("1-hour limit %1 %2").arg(PlotNumber(*l), unit), *l});
  plot.note = OffScale(plot, plot.series[0].y).trimmed();
  return plot;
}

PlotData HighestHourPlot(const YearResults& year, int receptor) {
  PlotData plot;
  plot.xAxis = PlotAxis::Category;
  plot.xTitle = QStringLiteral("link");
  const YearReceptor* r = year.Receptor(receptor);
  if (!r) return plot;
  const QString unit = year.reports.unit;
  plot.yTitle = QStringLiteral("contribution (%1)").arg(unit);
  // Either sign of a missing highest hour, no time or no links, leaves a note in place of bars.
  if (r->max1hTime.isEmpty() || r->topLinks.empty()) {
    plot.note = QStringLiteral("%1 has no hour computed.").arg(r->name.trimmed());
    return plot;
  }
  plot.title = QStringLiteral("Links of the highest hour at %1, %2").arg(r->name.trimmed(), r->max1hTime);
  PlotSeries bars{plot.yTitle, PlotStyle::Bars, {}};
  for (const auto& [name, share] : r->topLinks) {
    // The size is read before the push, so positions run 0, 1, 2 in the order topLinks gives.
    plot.x.push_back(double(plot.x.size()));
    plot.xText << name.trimmed();
    bars.y.push_back(share);
  }
  plot.series = {bars};
  plot.note = QStringLiteral("The three links that gave most in the receptor's highest hour, as the year's statistics give them.");
  return plot;
}

}  // namespace zph
