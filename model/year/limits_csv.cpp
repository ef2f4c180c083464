/*
 * Turns the rows of a CSV into limits, in file order, checking each row completely before it is
 * added. Every refusal goes through columns.Fail with the column at fault, so the error can point
 * at the cell.
 */
#include "model/year/limits_csv.h"

#include <set>
#include <utility>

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
  // Keyed on the parsed float, not the text: 40 and 40.0 over the same period are one limit given
  // twice.
  std::set<std::pair<int, float>> given;
  std::vector<std::string> row;
  while (columns.Next(row)) {
    // Tested before the row is parsed, so 1000 rows pass and row 1001 fails.
    if (limits.size() == static_cast<std::size_t>(kMaxLimits))
      columns.Fail(columns[kPeriod], "a limits file holds at most " + std::to_string(kMaxLimits) + " limits");
    AirQualityLimit limit;
    const std::string period(met::TrimBlanks(row[columns[kPeriod]]));
    if (!statistics::PeriodOfName(period, limit.period))
      columns.Fail(columns[kPeriod], "\"" + period + "\" is not an averaging period (1h, 8h, 24h or year)");
    const std::string value(met::TrimBlanks(row[columns[kValue]]));
    if (ParseReal(value, limit.value) != NumberStatus::kOk) columns.Fail(columns[kValue], "\"" + value + "\" is not a number");
    // Negated so that a NaN, which compares false with everything, would be refused too.
    if (!(limit.value > 0)) columns.Fail(columns[kValue], "a limit value must be above 0");
    if (!given.insert({static_cast<int>(limit.period), limit.value}).second)
      columns.Fail(columns[kPeriod], "the limit " + value + " over " + period + " is given twice");
    limits.push_back(limit);
  }
  return limits;
}

}  // namespace kestrel::year
