// Limit values: the concentration a pollutant may not exceed over an
// averaging time, by pollutant type (1 carbon monoxide, 2 nitrogen dioxide,
// ...) and number of hours. The defaults are the public ambient air-quality
// standards: carbon monoxide 35 ppm over one hour and 9 ppm over eight
// hours, nitrogen dioxide 0.100 ppm over one hour. The user may change,
// add or remove them; they are kept in the user's settings.
//
// A receptor is above its limit when its concentration, as computed and not
// rounded, is greater than the limit. Limits are in ppm and apply only to
// results in ppm.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zph {

class Platform;
struct ResultsFile;
struct ResultsReport;

struct LimitValue {
  int pollutantType = 1;
  int hours = 1;
  double ppm = 0;
  bool operator==(const LimitValue&) const = default;
};

class LimitValues {
 public:
  LimitValues();  // the defaults

  const std::vector<LimitValue>& All() const { return limits_; }
  void SetAll(std::vector<LimitValue> limits);
  std::optional<double> For(int pollutantType, int hours) const;
  // The limit that applies to `report` of `file`: its pollutant, its number
  // of hours, and only when its unit is ppm; for a year's statistic, the
  // limit the year counted it against.
  std::optional<double> ForReport(const ResultsFile& file, const ResultsReport& report) const;

  static std::vector<LimitValue> Defaults();
  // "Carbon Monoxide" for 1, "Nitrogen Dioxide" for 2, ...
  static QString PollutantName(int pollutantType);

  // The settings text: "1:1:35;1:8:9;2:1:0.1". Unreadable entries are
  // skipped; an unreadable or absent setting leaves the defaults.
  QString ToText() const;
  static std::optional<std::vector<LimitValue>> FromText(const QString& text);

  void Load(Platform& platform);
  void Save(Platform& platform) const;

  static constexpr const char* kSettingKey = "results/limits";

 private:
  std::vector<LimitValue> limits_;
};

// How many receptors of `report` are above `limit`.
int CountAbove(const ResultsReport& report, double limit);

}  // namespace zph
