// The meteorology CSV: a header row naming the columns, then one hour a
// row. `time` is ISO 8601 local standard time of the hour's end (hour 00 is
// hour 24 of the day before); an empty field is a value not given.
#include <optional>
#include <string>
#include <vector>

#include "model/deck/deck_reader.h"
#include "model/met/csv_columns.h"
#include "model/met/met_file.h"
#include "model/met/met_reading.h"

namespace kestrel::met {
namespace {

// The values index kColumnNames and CsvColumns alike, so the two lists must keep the same order;
// kColumns, last, is their count.
enum Column {
  kTime,
  kWindSpeed,
  kWindDirection,
  kStabilityClass,
  kMoninObukhovLength,
  kRoughness,
  kMixingHeight,
  kTemperature,
  kSigmaTheta,
  kBackground,
  kOzone,
  kNo,
  kNo2,
  kPhotolysisRate,
  kColumns
};

// The size is fixed by the enum, so a name forgotten here would still compile and leave a null
// pointer at the end.
constexpr const char* kColumnNames[kColumns] = {
    "time",        "wind_speed",  "wind_direction", "stability_class", "monin_obukhov_length",
    "roughness",   "mixing_height", "temperature",  "sigma_theta",     "background",
    "ozone",       "no",          "no2",            "photolysis_rate"};

// Reads one CSV from header to last row. Constructing it already consumes the header row, and Read
// then checks which columns are there before it touches a row.
class CsvReader {
 public:
  CsvReader(std::string_view bytes, const std::string& name, bool nitrogenDioxide)
      : lines_(bytes, name), columns_(lines_, kColumnNames), nitrogenDioxide_(nitrogenDioxide) {}

  MetFile Read() {
    MetFile file;
    file.name = lines_.file();
    file.format = MetFormat::kCsv;
    RequireColumns();
    // Each hour is added before CheckLatestHour, which is given the file with that hour in it and
    // the 1-based column of the time. CheckHours runs once, after the last row.
    while (columns_.Next(row_)) {
      file.hours.push_back(ReadHour());
      CheckLatestHour(file, columns_[kTime] + 1, "time");
    }
    CheckHours(file);
    return file;
  }

 private:
  // Takes a Column and translates it to the field's place in this file, which is what
  // CsvColumns::Fail expects.
  [[noreturn]] void Fail(int k, const std::string& problem) const { columns_.Fail(columns_[k], problem); }

  void RequireColumns() const {
    for (int k : {kTime, kWindSpeed, kWindDirection, kMixingHeight, kTemperature}) columns_.Require(k);
    // The file needs either stability_class or both columns the class is worked out from. Where
    // the column exists but a field is empty, ConvertHour still tries the other two for that hour.
    if (columns_[kStabilityClass] < 0) {
      const char* why = " (without stability_class, the class comes from monin_obukhov_length and roughness)";
      columns_.Require(kMoninObukhovLength, why);
      columns_.Require(kRoughness, why);
    }
    if (nitrogenDioxide_)
      for (int k : {kOzone, kNo, kNo2, kPhotolysisRate}) columns_.Require(k, " (nitrogen dioxide needs it by the hour)");
  }

  // A column the file lacks and an empty field give the same nullopt. The index is in range
  // because CsvColumns::Next refuses rows of another width. The view points into row_ and lasts
  // until the next row is read.
  std::optional<std::string_view> Text(int k) const {
    if (columns_[k] < 0) return std::nullopt;
    const std::string_view text = TrimBlanks(row_[columns_[k]]);
    if (text.empty()) return std::nullopt;
    return text;
  }

  float Real(int k) const {
    const auto text = Text(k);
    // An empty field is not an error here; whether the hour can do without it is decided in
    // ConvertHour.
    if (!text) return kNotGiven;
    float value = 0;
    if (ParseReal(*text, value) != NumberStatus::kOk) Fail(k, NotNumber(*text));
    return value;
  }

  // Fills one hour from row_, stopping at the first field that is wrong. The line number is where
  // the row starts, even if a quoted field runs over several lines.
  MetHour ReadHour() {
    MetHour h;
    h.line = lines_.line();
    const auto time = Text(kTime);
    if (!time) Fail(kTime, "every row needs its time");
    h.time = ReadTime(*time);
    h.windSpeed = Real(kWindSpeed);
    h.windDirection = Real(kWindDirection);
    bool speed = false;
    // Speed and direction are checked together once both are read; `speed` tells which of the two
    // columns the error belongs to.
    const std::string windProblem = WindProblem(h, speed);
    if (!windProblem.empty()) Fail(speed ? kWindSpeed : kWindDirection, windProblem);
    h.stabilityClass = ReadClass();
    h.moninObukhovLength = Real(kMoninObukhovLength);
    h.roughness = Real(kRoughness);
    // The CSV's one mixing height goes in as the convective one, which MixingHeight tries first.
    h.convectiveHeight = Real(kMixingHeight);
    h.temperature = Real(kTemperature);
    if (const std::string problem = TemperatureProblem(h); !problem.empty()) Fail(kTemperature, problem);
    h.sigmaTheta = Real(kSigmaTheta);
    // A value not given passes, and ConvertHour then takes the one of the class; 0 or less is
    // refused.
    if (Given(h.sigmaTheta) && !(h.sigmaTheta > 0)) Fail(kSigmaTheta, "sigma_theta must be above 0 degrees");
    h.background = Real(kBackground);
    h.ozone = Real(kOzone);
    h.no = Real(kNo);
    h.no2 = Real(kNo2);
    h.photolysisRate = Real(kPhotolysisRate);
    return h;
  }

  // Returns 1 to 7, or 0 when no class is given, which ClassOf takes as a call to work it out.
  // Digits and letters of either case are equal: '3', 'C' and 'c' all give 3.
  int ReadClass() const {
    const auto text = Text(kStabilityClass);
    if (!text) return 0;
    if (text->size() == 1) {
      const char c = (*text)[0];
      if (c >= '1' && c <= '7') return c - '0';
      if (c >= 'A' && c <= 'G') return c - 'A' + 1;
      if (c >= 'a' && c <= 'g') return c - 'a' + 1;
    }
    Fail(kStabilityClass, "\"" + std::string(*text) + "\" is not a stability class (1 to 7 or A to G)");
  }

  // YYYY-MM-DDTHH[:MM[:SS]], or a blank for the T; minutes and seconds 00.
  HourTime ReadTime(std::string_view text) const {
    // Never returns, since Fail throws; the HourTime return type only lets callers write `return
    // fail(...)`.
    const auto fail = [&](const std::string& why) -> HourTime {
      Fail(kTime, "\"" + std::string(text) + "\" is not a time of the form 2010-07-04T17:00" + why);
    };
    // Reads exactly n digits from `at`, and answers false for a sign, a blank or a text too short
    // instead of reading past its end.
    const auto digits = [&](std::size_t at, std::size_t n, int& value) {
      if (at + n > text.size()) return false;
      value = 0;
      for (std::size_t k = at; k < at + n; ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
        value = value * 10 + (text[k] - '0');
      }
      return true;
    };
    HourTime t;
    // The length is tested before any separator is looked at, so positions up to 12 exist. In
    // "2010-07-04T17" the month is at 5, the day at 8 and the hour at 11.
    if (!digits(0, 4, t.year) || text.size() < 13 || text[4] != '-' || !digits(5, 2, t.month) || text[7] != '-' ||
        !digits(8, 2, t.day) || (text[10] != 'T' && text[10] != ' ') || !digits(11, 2, t.hour))
      return fail("");
    // Takes the groups ":MM" at 13 and ":SS" at 16. A third group, or a zone letter such as Z, is
    // refused.
    for (std::size_t at = 13; at < text.size(); at += 3) {
      int zero = 0;
      if (at > 16 || text[at] != ':' || !digits(at + 1, 2, zero) || at + 3 > text.size()) return fail("");
      if (zero != 0) return fail(" (whole hours: minutes and seconds 00)");
    }
    TimePart part;
    // Midnight is checked as hour 24 of the written day and then moved back 24 hours on the
    // serial, which also carries over months and years: 2010-01-01T00:00 becomes 2009-12-31 24.
    if (t.hour == 0) {
      // The hour ending at midnight is hour 24 of the day before.
      const std::string problem = TimeProblem({t.year, t.month, t.day, 24}, part);
      if (!problem.empty()) return fail(" (" + problem + ")");
      t = FromSerial(HourSerial({t.year, t.month, t.day, 24}) - 24);
      return t;
    }
    const std::string problem = TimeProblem(t, part);
    if (!problem.empty()) return fail(" (" + problem + ")");
    return t;
  }

  // These two must stay in this order: members are built as declared, and columns_ reads the
  // header from lines_ while it is being built.
  CsvLines lines_;
  CsvColumns columns_;
  bool nitrogenDioxide_;
  std::vector<std::string> row_;
};

}  // namespace

MetFile ReadMetCsv(std::string_view bytes, const std::string& name, bool nitrogenDioxide) {
  return CsvReader(bytes, name, nitrogenDioxide).Read();
}

}  // namespace kestrel::met
