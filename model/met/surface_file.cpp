// The surface file: a header line (station, place, version; a line that
// reads as an hour is refused there), then one hour a line of at least 20 blank-separated values, of which the model reads the
// date and hour, the mixing heights, the Monin-Obukhov length, the
// roughness, the wind and the temperature; the columns after the 20th are
// not read. Missing values carry the usual codes: 999 for the wind speed,
// the wind direction and the temperature, -99999 for the length.
#include <string>
#include <vector>

#include "model/deck/deck_reader.h"
#include "model/met/met_file.h"
#include "model/met/csv_lines.h"
#include "model/met/located_error.h"
#include "model/met/met_reading.h"

namespace kestrel::met {
namespace {

struct Field {
  std::string_view text;
  int column = 0;  // 1-based character position
};

std::vector<Field> SplitBlanks(std::string_view line) {
  std::vector<Field> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) fields.push_back({line.substr(start, at - start), static_cast<int>(start) + 1});
  }
  return fields;
}

// The values read, by their place on the line (1-based).
constexpr const char* kNames[] = {
    "",                          "year",
    "month",                     "day",
    "day of year",               "hour",
    "sensible heat flux",        "friction velocity",
    "convective velocity scale", "potential temperature gradient",
    "convective mixing height",  "mechanical mixing height",
    "Monin-Obukhov length",      "surface roughness",
    "Bowen ratio",               "albedo",
    "wind speed",                "wind direction",
    "wind reference height",     "temperature",
    "temperature reference height"};
constexpr int kValues = 20;
// The values that hold the year, month, day and hour.
constexpr int kTimeFields[] = {1, 2, 3, 5};

class SurfaceLine {
 public:
  SurfaceLine(const std::string& file, int line, std::string_view text)
      : file_(file), line_(line), fields_(SplitBlanks(text)) {
    if (static_cast<int>(fields_.size()) < kValues) {
      const int k = static_cast<int>(fields_.size()) + 1;
      Fail(static_cast<int>(text.size()) + 1, k,
           "the line ends before its " + std::string(kNames[k]) + " (value " + std::to_string(k) + " of " +
               std::to_string(kValues) + ")");
    }
  }

  int Integer(int k) const {
    int value = 0;
    if (ParseInteger(fields_[k - 1].text, value) != NumberStatus::kOk) Fail(k, NotWhole(fields_[k - 1].text));
    return value;
  }
  float Real(int k) const {
    float value = 0;
    if (ParseReal(fields_[k - 1].text, value) != NumberStatus::kOk) Fail(k, NotNumber(fields_[k - 1].text));
    return value;
  }
  [[noreturn]] void Fail(int k, const std::string& problem) const { Fail(fields_[k - 1].column, k, problem); }

 private:
  [[noreturn]] void Fail(int column, int k, const std::string& problem) const {
    throw LocatedError{file_, line_, column, kNames[k], problem};
  }

  const std::string& file_;
  int line_;
  std::vector<Field> fields_;
};

float UnlessCode(float value, float missingCode) { return value == missingCode ? kNotGiven : value; }

MetHour ReadHour(const SurfaceLine& v, int line) {
  MetHour h;
  h.line = line;
  // A two-digit year is of this century below 50, of the last one from 50.
  int year = v.Integer(1);
  if (year < 0) v.Fail(1, "the year must not be negative");
  if (year < 100) year += year < 50 ? 2000 : 1900;
  h.time = {year, v.Integer(2), v.Integer(3), v.Integer(5)};
  TimePart part;
  const std::string timeProblem = TimeProblem(h.time, part);
  if (!timeProblem.empty()) v.Fail(kTimeFields[static_cast<int>(part)], timeProblem);
  const int dayOfYear = v.Integer(4);
  if (dayOfYear != DayOfYear(h.time))
    v.Fail(4, "day " + std::to_string(dayOfYear) + " of the year is not " + DayText(h.time) + " (day " +
                  std::to_string(DayOfYear(h.time)) + ")");
  for (int k = 6; k <= kValues; ++k) v.Real(k);  // every value of the hour must be a number
  h.convectiveHeight = v.Real(10);
  h.mechanicalHeight = v.Real(11);
  h.moninObukhovLength = UnlessCode(v.Real(12), -99999.0f);
  h.roughness = v.Real(13);
  h.windSpeed = UnlessCode(v.Real(16), 999.0f);
  h.windDirection = UnlessCode(v.Real(17), 999.0f);
  const float kelvin = UnlessCode(v.Real(19), 999.0f);
  h.temperature = Given(kelvin) ? kelvin - 273.15f : kNotGiven;
  if (const std::string problem = TemperatureProblem(h); !problem.empty()) v.Fail(19, problem);
  bool speed = false;
  const std::string windProblem = WindProblem(h, speed);
  if (!windProblem.empty()) v.Fail(speed ? 16 : 17, windProblem);
  return h;
}

// Whether a line reads whole as an hour: a header line never does.
bool IsHourLine(const std::string& name, int line, std::string_view text) {
  try {
    ReadHour(SurfaceLine(name, line, text), line);
    return true;
  } catch (const LocatedError&) {
    return false;
  }
}

}  // namespace

MetFile ReadSurfaceFile(std::string_view bytes, const std::string& name) {
  MetFile file;
  file.name = name;
  file.format = MetFormat::kSurface;
  int line = 0;
  std::string_view rest = bytes;
  std::string_view text;
  bool header = true;
  while (NextTextLine(rest, text)) {
    ++line;
    if (header) {
      // Taken as the header, a file's first hour would be lost unseen.
      if (IsHourLine(name, line, text))
        throw LocatedError{name, line, 1, "",
                           "the line is an hour, not the header line (latitude, longitude, station) a surface file "
                           "begins with"};
      file.station = std::string(TrimBlanks(text));
      header = false;
      continue;
    }
    if (TrimBlanks(text).empty()) continue;
    file.hours.push_back(ReadHour(SurfaceLine(name, line, text), line));
    CheckLatestHour(file, 1, "time");
  }
  CheckHours(file);
  return file;
}

}  // namespace kestrel::met
