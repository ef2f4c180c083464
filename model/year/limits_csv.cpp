#include "model/year/limits_csv.h"

#include "model/deck/deck_reader.h"
#include "model/met/csv_columns.h"

namespace kestrel::year {

using statistics::AirQualityLimit;

std::vector<AirQualityLimit> ReadLimits(std::string_view bytes, const std::string& name) {
  enum { kPeriod, kValue };
  static constexpr const char* kNames[] = {"period", "value"};
  met::CsvLines lines(bytes, name);
  const met::CsvColumns columns(lines, kNames);
  columns.Require(kPeriod);
  columns.Require(kValue);
  std::vector<AirQualityLimit> limits;
  std::vector<std::string> row;
  while (columns.Next(row)) {
    AirQualityLimit limit;
    const std::string period(met::TrimBlanks(row[columns[kPeriod]]));
    if (!statistics::PeriodOfName(period, limit.period))
      columns.Fail(columns[kPeriod], "\"" + period + "\" is not an averaging period (1h, 8h, 24h or year)");
    const std::string value(met::TrimBlanks(row[columns[kValue]]));
    if (ParseReal(value, limit.value) != NumberStatus::kOk) columns.Fail(columns[kValue], "\"" + value + "\" is not a number");
    if (!(limit.value > 0)) columns.Fail(columns[kValue], "a limit value must be above 0");
    for (const AirQualityLimit& other : limits)
      if (other.period == limit.period && other.value == limit.value)
        columns.Fail(columns[kPeriod], "the limit " + value + " over " + period + " is given twice");
    limits.push_back(limit);
  }
  return limits;
}

}  // namespace kestrel::year
