/*
 * Turns one receptor's statistics into a Json row and prints such rows as CSV. StatisticsRow
 * appends its members partly through AddCounts, AddPeriod and AddExceedances, first for the whole
 * file and then, with a key prefix, for each calendar year; the order of these steps is the column
 * order. The CSV functions take names and values from the row itself, so a header fits the later
 * rows as long as they come from the same limits and years.
 */
#include "model/results/statistics_table.h"

#include <cmath>

#include "model/met/hour_time.h"
#include "model/results/csv_row.h"
#include "model/results/labels.h"
#include "model/results/number_text.h"

namespace kestrel::results {
namespace {

using statistics::PeriodStatistics;
using statistics::Ranked;

// NaN and infinity become a real null, so that CsvCell leaves the field empty instead of printing
// a text for them.
Json Number(float value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }
Json Value(const Ranked& r) { return r.Has() ? Number(r.value) : Json(nullptr); }
Json Time(const Ranked& r) { return r.Has() ? Json(met::TimeText(met::FromSerial(r.serial))) : Json(nullptr); }
Json Day(const Ranked& r) { return r.Has() ? Json(met::DayText(met::FromSerial(r.serial))) : Json(nullptr); }

// The value is part of the name so that two limits of the same period get a column each; with
// equal names the second would overwrite the first in the row.
std::string LimitColumn(const statistics::AirQualityLimit& limit) {
  return std::string("exceedances_") + statistics::PeriodName(limit.period) + "_" + NumberText(limit.value);
}

void AddCounts(Json& row, const std::string& prefix, const statistics::HourCounts& hours) {
  row[prefix + "hours_computed"] = hours.computed;
  row[prefix + "hours_calm"] = hours.calm;
  row[prefix + "hours_missing"] = hours.missing;
  row[prefix + "hours_dropped"] = hours.dropped;
}

void AddPeriod(Json& row, const std::string& prefix, const PeriodStatistics& p) {
  row[prefix + "mean"] = Number(p.mean);
  row[prefix + "max_1h"] = Value(p.max1h);
  row[prefix + "max_1h_time"] = Time(p.max1h);
  row[prefix + "second_1h"] = Value(p.second1h);
  row[prefix + "second_1h_time"] = Time(p.second1h);
  row[prefix + "max_8h"] = Value(p.max8h);
  row[prefix + "max_8h_end"] = Time(p.max8h);
  row[prefix + "second_8h"] = Value(p.second8h);
  row[prefix + "second_8h_end"] = Time(p.second8h);
  row[prefix + "max_24h"] = Value(p.max24h);
  row[prefix + "p98_24h"] = Number(p.p98Daily24h);
  row[prefix + "p98_daily_max_1h"] = Number(p.p98DailyMax1h);
}

void AddExceedances(Json& row, const std::string& prefix, const statistics::YearStatistics& s,
                    const PeriodStatistics& p) {
  // The exceedances lie in the order of s.limits(), so index l must mean the same limit in both.
  for (std::size_t l = 0; l < s.limits().size(); ++l) row[prefix + LimitColumn(s.limits()[l])] = p.exceedances[l];
}

}  // namespace

Json StatisticsRow(const statistics::YearStatistics& s, const Job& job, int i, int base) {
  const statistics::ReceptorStatistics& r = s.receptor(i);
  const Receptor& p = job.receptors[i];
  // The index counts in the whole deck: base 100 and i = 0 give receptor 101.
  Json row = {{"receptor_index", base + i + 1}, {"name", ReceptorName(job, i, base)},
              {"x", Number(p.XR)}, {"y", Number(p.YR)}, {"z", Number(p.ZR)}};
  AddCounts(row, "", s.hours());
  AddPeriod(row, "", r.whole);
  AddExceedances(row, "", s, r.whole);
  for (int k = 0; k < 3; ++k) {
    const statistics::LinkShare& share = r.topLinks[static_cast<std::size_t>(k)];
    const std::string column = "top_link_" + std::to_string(k + 1);
    // A negative link marks a place without a link. Its two columns are still set, to null,
    // because a row that left them out would shift its CSV fields against the header.
    row[column] = share.link >= 0 ? Json(LinkName(job, share.link)) : Json(nullptr);
    row[column + "_share"] = share.link >= 0 ? Number(share.share) : Json(nullptr);
  }
  row["max_24h_day"] = Day(r.whole.max24h);
  // With one calendar year the yearly columns would repeat the whole-file ones, so they are added
  // only from two years on.
  if (r.years.size() > 1) {
    row["design_years"] = std::to_string(r.years.front().year) + "-" + std::to_string(r.years.back().year);
    row["design_p98_daily_max_1h"] = Number(r.designP98DailyMax1h);
    row["design_second_1h"] = Value(r.designSecond1h);
    row["design_second_1h_time"] = Time(r.designSecond1h);
    row["design_second_8h"] = Value(r.designSecond8h);
    row["design_second_8h_end"] = Time(r.designSecond8h);
    for (std::size_t y = 0; y < r.years.size(); ++y) {
      const std::string prefix = "y" + std::to_string(r.years[y].year) + "_";
      // Hours come from s and values from r, both by position, so the two lists must hold the same
      // years in the same order.
      AddCounts(row, prefix, s.years()[y].hours);
      AddPeriod(row, prefix, r.years[y]);
      AddExceedances(row, prefix, s, r.years[y]);
      row[prefix + "max_24h_day"] = Day(r.years[y].max24h);
    }
  }
  return row;
}

std::vector<std::string> StatisticsColumns(const Json& row) {
  std::vector<std::string> names;
  for (const auto& [key, value] : row.items()) names.push_back(key);
  return names;
}

std::string CsvCell(const Json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return CsvField(value.get<std::string>());
  // Floats take NumberText and not Dump, the same text that LimitColumn puts in the column names;
  // integers fall through to Dump.
  if (value.is_number_float()) return NumberText(value.get<float>());
  return Dump(value);
}

void WriteCsvHeader(std::ostream& out, const std::vector<std::string>& columns) {
  for (std::size_t c = 0; c < columns.size(); ++c) out << (c > 0 ? "," : "") << CsvField(columns[c]);
  out << "\r\n";
}

void WriteCsvRow(std::ostream& out, const Json& row) {
  bool first = true;
  for (const auto& [key, value] : row.items()) {
    out << (first ? "" : ",") << CsvCell(value);
    first = false;
  }
  out << "\r\n";
}

}  // namespace kestrel::results
