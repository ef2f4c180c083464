/*
 * Words the refusals for bad values and bad hour order while a meteorology file is read. A reader
 * cuts its text with NextTextLine, fills a MetHour and asks the problem functions, which return a
 * message and leave it to the caller to name the place. A wind or temperature that is not given
 * passes them. Once the hour stands at the back of file.hours, CheckLatestHour compares it with
 * the others, and CheckHours follows after the last line; these two throw a LocatedError
 * themselves.
 */
#include "model/met/met_reading.h"

#include "model/met/located_error.h"

namespace kestrel::met {

std::string TimeProblem(const HourTime& t, TimePart& part) {
  if (t.year < 1 || t.year > 9999) {
    part = TimePart::kYear;
    return "year " + std::to_string(t.year) + " is not 1 to 9999";
  }
  if (t.month < 1 || t.month > 12) {
    part = TimePart::kMonth;
    return "month " + std::to_string(t.month) + " is not 1 to 12";
  }
  // Year and month are known to be in range here, so the day can be judged against its month: 30
  // in 2023-02 is refused.
  if (!IsValidDate(t.year, t.month, t.day)) {
    part = TimePart::kDay;
    return "day " + std::to_string(t.day) + " is not a day of " + std::to_string(t.year) + "-" +
           (t.month < 10 ? "0" : "") + std::to_string(t.month);
  }
  if (t.hour < 1 || t.hour > 24) {
    part = TimePart::kHour;
    return "hour " + std::to_string(t.hour) + " is not 1 to 24 (the hour that ends the period)";
  }
  return "";
}

// `speed` also ends false when nothing is wrong, so it has a meaning only beside a non-empty text.
std::string WindProblem(const MetHour& h, bool& speed) {
  speed = true;
  if (Given(h.windSpeed) && !(h.windSpeed >= 0)) return "a wind speed must not be negative";
  speed = false;
  if (Given(h.windDirection) && !(h.windDirection >= 0 && h.windDirection <= 360))
    return "a wind direction is 0 to 360 degrees";
  return "";
}

std::string TemperatureProblem(const MetHour& h) {
  if (Given(h.temperature) && !(h.temperature > -273.0f))
    return "a temperature must be above -273 degrees Celsius (0.15 K), above absolute zero";
  return "";
}

std::string NotNumber(std::string_view text) { return "\"" + std::string(text) + "\" is not a number"; }

std::string NotWhole(std::string_view text) { return "\"" + std::string(text) + "\" is not a whole number"; }

bool NextTextLine(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  const std::size_t end = rest.find('\n');
  line = rest.substr(0, end);
  // Without a '\n' the whole rest is the last line. A closing '\n' adds no empty line: "a\n" gives
  // "a", then false.
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

// Needs at least one hour in the file. The hour just before is enough to compare with, since each
// earlier hour passed this check while it was the last. The span limit counts every year as 366
// days, so a full 100 years still passes.
void CheckLatestHour(const MetFile& file, int timeColumn, const std::string& timeField) {
  const MetHour& first = file.hours.front();
  const MetHour& h = file.hours.back();
  if (file.hours.size() > 1) {
    const MetHour& before = file.hours[file.hours.size() - 2];
    if (HourSerial(h.time) <= HourSerial(before.time)) {
      const bool same = HourSerial(h.time) == HourSerial(before.time);
      throw LocatedError{file.name, h.line, timeColumn, timeField,
                         "hour " + TimeText(h.time) + (same ? " repeats" : " comes after") + " hour " +
                             TimeText(before.time) + " of line " + std::to_string(before.line) +
                             ": the hours must come in time order, each once"};
    }
  }
  // Every hour between the first and the last is on the time line: a year
  // mistyped by a century would make millions of missing hours.
  if (HourSerial(h.time) - HourSerial(first.time) >= kMaxTimeLineHours)
    throw LocatedError{file.name, h.line, timeColumn, timeField,
                       "hour " + TimeText(h.time) + " is more than " + std::to_string(kMaxTimeLineYears) +
                           " years after the file's first hour, " + TimeText(first.time) + " of line " +
                           std::to_string(first.line)};
}

// An empty file never reaches CheckLatestHour, hence this separate check; 0 stands for the line
// and column, as there is none to name.
void CheckHours(const MetFile& file) {
  if (file.hours.empty()) throw LocatedError{file.name, 0, 0, "", "the file holds no hour of meteorology"};
}

}  // namespace kestrel::met
