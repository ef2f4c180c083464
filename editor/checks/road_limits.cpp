/*
 * Compares traffic and emission factors with the most a road can carry, once for a single typed
 * text and once for a whole job. Both ways go through LimitOf, which picks the row of kLimits by
 * field key; a key without a row has no limit and is passed over.
 */
#include "editor/checks/road_limits.h"

#include "editor/jobfile/typed_numbers.h"
#include "editor/tables/activity_fields.h"

namespace zph {
namespace {

struct RoadLimit {
  const char* key;
  double most;
  const char* unit;
  const char* what;
};

constexpr RoadLimit kLimits[] = {
    {"VPHL", kMostVehiclesPerHour, "vehicles per hour", "Traffic Volume"},
    {"EFL", kMostGramsPerMile, "grams per vehicle-mile", "Emission Factor"},
};

const RoadLimit* LimitOf(const QString& key) {
  for (const RoadLimit& l : kLimits)
    if (key == QLatin1String(l.key)) return &l;
  return nullptr;
}

}  // namespace

std::optional<QString> RoadQuestion(const QString& key, const QString& typed, const QString& link) {
  const RoadLimit* limit = LimitOf(key);
  // The comparison is negated so that a NaN, which is greater than nothing, raises no question; a
  // value exactly at the limit, such as 20000 vehicles, passes too.
  if (!limit || !(LeadingNumber(typed.toLatin1().toStdString()) > limit->most)) return std::nullopt;
  return QStringLiteral("Keep %1 %2 for %3?").arg(typed.trimmed(), QLatin1String(limit->unit), link);
}

QStringList ValuesBeyondARoad(const JobModel& job, const CellText& activity) {
  QStringList lines;
  const int runs = std::max(job.RunsInUse(), 1);
  for (int l = 1; l <= job.LinkSlots(); ++l) {
    if (!job.Link(l).InUse) continue;
    const QString link = QString::fromLatin1(job.Link(l).LNAME.str()).trimmed();
    for (int h = 1; h <= runs; ++h)
      for (int f = 0; f < activity::kFieldsPerRun; ++f) {
        const RoadLimit* limit = LimitOf(QString::fromLatin1(activity::Field(f).key));
        if (!limit || !(ActivityValue(activity::Field(f), job.RunSlot(h), l) > limit->most)) continue;
        const QString run = runs > 1 ? QStringLiteral(" ") + QString::fromLatin1(job.RunSlot(h).RUNNAME.str()).trimmed()
                                     : QString();
        // Unlike ValuesTooWide, this calls `activity` without testing it, so the caller must
        // supply one.
        lines << QStringLiteral("%1, %2%3 = %4 %5")
                     .arg(link, QLatin1String(limit->what), run, activity(l, activity::Col(h, f)).trimmed(),
                          QLatin1String(limit->unit));
      }
  }
  return lines;
}

}  // namespace zph
