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

// Refuses the file's latest hour (naming its line and `timeColumn` on it)
// when it comes before the hour read before it or repeats it, or lies more
// than kMaxTimeLineYears after the first: checked as each hour is read, so
// that a file of millions of lines is refused at its first wrong one, not
// held whole first.
void CheckLatestHour(const MetFile& file, int timeColumn, const std::string& timeField);
// Refuses a file without hours.
void CheckHours(const MetFile& file);

}  // namespace kestrel::met
