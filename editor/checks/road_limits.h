// What a road can carry. The model takes any traffic and any emission factor
// of 0 or more, but no road carries more than some 20,000 vehicles an hour on
// one link, and no fleet emits more than 1,000 grams a vehicle-mile: a value
// beyond these is far likelier a slip of the keyboard (1e30 for 1030) than a
// road, and is asked about when typed and named before a run. A job read
// from a file opens as it is.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "editor/checks/pre_run_checks.h"
#include "editor/job/job_model.h"

namespace zph {

inline constexpr double kMostVehiclesPerHour = 20000;
inline constexpr double kMostGramsPerMile = 1000;

// "Keep 1e30 vehicles per hour for South leg?" for a value of `key` (VPHL or
// EFL) beyond a road's, typed as `typed` for the link named `link`; nullopt
// for any other value or key.
std::optional<QString> RoadQuestion(const QString& key, const QString& typed, const QString& link);

// "South leg, Traffic Volume Hour 1 = 1e30 vehicles per hour", one line per
// value beyond a road's among the links in use and the runs of the job, the
// numbers as the cells show them (`activity`: Link Activity row l,
// activity::Col(h, f)).
QStringList ValuesBeyondARoad(const JobModel& job, const CellText& activity);

}  // namespace zph
