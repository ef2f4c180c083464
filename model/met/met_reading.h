// What the two readers of meteorology files share: the checks of a time and
// of a wind, the messages for unreadable numbers, and the order of the
// hours. Internal to model/met.
#pragma once

#include <string>
#include <string_view>

#include "model/met/met_hour.h"

namespace kestrel::met {

enum class TimePart { kYear, kMonth, kDay, kHour };
// What is wrong with a time ("" when nothing), and in which part.
std::string TimeProblem(const HourTime& t, TimePart& part);
// What is wrong with a given wind speed or direction ("" when nothing), and
// whether it is the speed.
std::string WindProblem(const MetHour& h, bool& speed);
// What is wrong with a given temperature (degrees Celsius): "" when nothing.
// The conversion to parts per million divides by the absolute temperature.
std::string TemperatureProblem(const MetHour& h);

std::string NotNumber(std::string_view text);  // "\"9x\" is not a number"
std::string NotWhole(std::string_view text);   // "\"7.5\" is not a whole number"

// The next line of `rest` without its line end; false at the end.
bool NextTextLine(std::string_view& rest, std::string_view& line);

// The longest time line a file may span.
inline constexpr int kMaxTimeLineYears = 100;
inline constexpr long long kMaxTimeLineHours = 24LL * 366 * kMaxTimeLineYears;

// Refuses a file without hours, hours out of time order or repeated (naming
// the line of the later one and `timeColumn` on it), and hours that span
// more than kMaxTimeLineYears.
void CheckHours(const MetFile& file, int timeColumn, const std::string& timeField);

}  // namespace kestrel::met
