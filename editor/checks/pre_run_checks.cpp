#include "editor/checks/pre_run_checks.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace zph {
namespace {

// Empty or blanks only.
bool Blank(const QString& text) {
  for (QChar c : text)
    if (c != QLatin1Char(' ')) return false;
  return true;
}

float LinkLength(const LinkRecord& link) {
  const double dy = static_cast<double>(link.YL1) - link.YL2;
  const double dx = static_cast<double>(link.XL1) - link.XL2;
  return static_cast<float>(std::sqrt(dy * dy + dx * dx));
}

PreRunFailure Failure(int check, int tab, const char* control, const char* message) {
  return PreRunFailure{check, tab, QString::fromLatin1(control), 0, 0, QString::fromLatin1(message)};
}

}  // namespace

std::optional<PreRunFailure> PreRunCheckData(const JobModel& job, const CellText& activity,
                                             const CellText& conditions) {
  if (!(job.Z0 > 0))
    return Failure(1, kTabJobParameters, "txtRoughness",
                   "Please enter an Aerodynamic Roughness Coefficient between 1 and 999");
  if (!(job.ALT >= 0))
    return Failure(2, kTabJobParameters, "txtAltitude",
                   "Please enter an Altitude greater than or equal to 0");
  if (job.NLINK == 0) return Failure(3, kTabLinkGeometry, "grdL", "Please enter one or more links");
  if (job.NRECP == 0)
    return Failure(4, kTabReceptorPositions, "grdR", "Please enter one or more receptors");
  const int runs = std::min<int>(job.NRUNS, kRunSlots);
  for (int l = 1; l <= std::min<int>(job.NLINK, kLinkSlots); ++l) {
    const LinkRecord& link = job.Link(l);
    if (!(LinkLength(link) >= link.WL)) {
      PreRunFailure f = Failure(5, kTabLinkGeometry, "grdL",
                                "Link length must be greater than or equal to link width");
      f.row = l;
      f.col = 3;
      return f;
    }
    for (int h = 1; h <= runs; ++h)
      if (Blank(activity(l, 2 * h)) || Blank(activity(l, 2 * h + 1)))
        return Failure(6, kTabLinkActivity, "grdA", "Please complete Link Activity for all links");
  }
  for (int row = 1; row <= 7; ++row)
    for (int h = 1; h <= runs; ++h)
      if (Blank(conditions(row, h)))
        return Failure(7, kTabRunConditions, "grdM", "Please complete Run Conditions for all runs");
  return std::nullopt;
}

void ReportPreRunFailure(const PreRunFailure& failure, JobModel& job, Platform& platform,
                         const QString& title) {
  platform.MsgBox(failure.message, title, MsgButtons::OK, MsgIcon::Exclamation);
  job.blnCancel = true;
}

bool PreRunCheckFiles(JobModel& job, Platform& platform, const QString& title) {
  const QDir folder(platform.ProgramFolder());
  bool all = true;
  for (const QString& name : platform.Names().requiredFiles) {
    if (platform.FileExists(folder.filePath(name))) continue;
    platform.MsgBox(QStringLiteral("Please ensure that %1 is in the program folder").arg(name), title,
                    MsgButtons::OK, MsgIcon::Exclamation);
    job.blnCancel = true;
    all = false;
  }
  return all;
}

}  // namespace zph
