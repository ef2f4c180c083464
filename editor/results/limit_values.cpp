/*
 * Holds a list of limits that starts as the defaults, finds the one for a report, and converts the
 * list to and from a single settings text. Load and Save pass that text through Platform; Load
 * replaces the whole list instead of merging, and keeps the present one when FromText gives
 * nullopt.
 */
#include "editor/results/limit_values.h"

#include <QStringList>
#include <QVariant>

#include <cmath>

#include "editor/platform/platform.h"
#include "editor/results/run_results.h"

namespace zph {

LimitValues::LimitValues() : limits_(Defaults()) {}

std::vector<LimitValue> LimitValues::Defaults() { return {{1, 1, 35.0}, {1, 8, 9.0}, {2, 1, 0.100}}; }

QString LimitValues::PollutantName(int pollutantType) {
  switch (pollutantType) {
    case 1: return QStringLiteral("Carbon Monoxide");
    case 2: return QStringLiteral("Nitrogen Dioxide");
    case 3: return QStringLiteral("Inert Gas");
    case 4: return QStringLiteral("Particulate");
  }
  return QStringLiteral("Pollutant %1").arg(pollutantType);
}

void LimitValues::SetAll(std::vector<LimitValue> limits) { limits_ = std::move(limits); }

// With duplicate entries the first one wins.
std::optional<double> LimitValues::For(int pollutantType, int hours) const {
  for (const LimitValue& l : limits_)
    if (l.pollutantType == pollutantType && l.hours == hours) return l.ppm;
  return std::nullopt;
}

std::optional<double> LimitValues::ForReport(const ResultsFile& file, const ResultsReport& report) const {
  // Answered before the unit test, so a statistic's own limit is returned whatever the report's
  // unit.
  if (report.IsStatistic()) return report.statisticLimit;
  if (report.unit.trimmed().compare(QLatin1String("PPM"), Qt::CaseInsensitive) != 0) return std::nullopt;
  return For(file.pollutantType, report.Hours());
}

QString LimitValues::ToText() const {
  QStringList parts;
  for (const LimitValue& l : limits_)
    parts << QStringLiteral("%1:%2:%3").arg(l.pollutantType).arg(l.hours).arg(QString::number(l.ppm, 'g', 9));
  return parts.join(QLatin1Char(';'));
}

std::optional<std::vector<LimitValue>> LimitValues::FromText(const QString& text) {
  std::vector<LimitValue> limits;
  for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList f = part.split(QLatin1Char(':'));
    if (f.size() != 3) continue;
    bool okType = false, okHours = false, okValue = false;
    const LimitValue l{f[0].toInt(&okType), f[1].toInt(&okHours), f[2].toDouble(&okValue)};
    // Zero is a valid limit. The negated comparison also refuses NaN.
    if (!okType || !okHours || !okValue || l.hours < 1 || !(l.ppm >= 0) || !std::isfinite(l.ppm)) continue;
    limits.push_back(l);
  }
  // Empty text is a valid empty list, which is what ToText writes once every limit is removed.
  // Only text without a single readable entry gives nullopt; "1:1:35;x" gives one limit.
  if (limits.empty() && !text.trimmed().isEmpty()) return std::nullopt;
  return limits;
}

void LimitValues::Load(Platform& platform) {
  const QVariant text = platform.Setting(QLatin1String(kSettingKey));
  // An absent setting keeps the list, while a stored empty text clears it.
  if (!text.isValid()) return;
  if (auto limits = FromText(text.toString())) limits_ = std::move(*limits);
}

void LimitValues::Save(Platform& platform) const {
  platform.SetSetting(QLatin1String(kSettingKey), ToText());
}

// The float nearest 0.1 is slightly above the double 0.1, so without narrowing the limit a float
// concentration equal to it would count as above. NaN compares false and is not counted.
int CountAbove(const ResultsReport& report, double limit) {
  int n = 0;
  for (const ResultsReceptor& r : report.receptors)
    if (r.concentration > static_cast<float>(limit)) ++n;  // as the model holds it
  return n;
}

}  // namespace zph
