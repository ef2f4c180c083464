#include "editor/checks/pre_run_checks.h"

#include <QDir>

#include "editor/checks/check_data.h"
#include "editor/tables/grid_columns.h"
#include "editor/job/run_groups.h"
#include "editor/jobfile/typed_numbers.h"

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

PreRunFailure InRun(PreRunFailure f, int run) {
  f.run = run;
  return f;
}

PreRunFailure AtCell(int check, int tab, const char* control, int row, int col, const QString& message) {
  return PreRunFailure{check, tab, QString::fromLatin1(control), row, col, message};
}

// A value of the job judged again under its key, as if typed now: a value a
// file brought in is refused before a run like one typed.
std::optional<QString> Refused(float value, const char* key, float scale, float refWL = 0) {
  return CheckDataMessage(QString::fromStdString(DisplayText(value)), QString::fromLatin1(key), scale, refWL);
}

struct ValueCheck {
  float value;
  const char* key;
  int row, col;
  float refWL = 0;
};

std::optional<PreRunFailure> FirstRefused(int check, int tab, const char* control,
                                          std::initializer_list<ValueCheck> values, float scale) {
  for (const ValueCheck& v : values)
    if (auto message = Refused(v.value, v.key, scale, v.refWL)) return AtCell(check, tab, control, v.row, v.col, *message);
  return std::nullopt;
}

// Check 8: the pollutant's values, each intersection's geometry and signal
// values and each run's chemistry in the ranges the model accepts, whether
// typed or read from a file; intersections with carbon monoxide only; every
// run group closed.
std::optional<PreRunFailure> RangeChecks(const JobModel& job, int runs) {
  const float scale = job.SCALE;
  if (auto f = FirstRefused(8, kTabJobParameters, "txtMolecularWt",
                            {{job.MOLWT, "MOLWT", 0, 0}}, scale);
      f && (job.PTYP == kInertGas || job.PTYP == kParticulate))
    return f;
  if (auto f = FirstRefused(8, kTabJobParameters, "txtSettlingVel", {{job.VS, "VS", 0, 0}}, scale);
      f && job.PTYP == kParticulate)
    return f;
  if (auto f = FirstRefused(8, kTabJobParameters, "txtDepositionVel", {{job.VD, "VD", 0, 0}}, scale)) return f;
  if (job.PTYP < kCarbonMonoxide || job.PTYP > kParticulate)
    return Failure(8, kTabJobParameters, "optCO", "Please choose the pollutant type");
  for (int l = 1; l <= std::min<int>(job.NLINK, job.LinkSlots()); ++l) {
    const LinkRecord& k = job.Link(l);
    using namespace link_col;
    if (k.TYPE != kIntersectionLink) continue;
    if (job.PTYP != kCarbonMonoxide)
      return AtCell(8, kTabLinkGeometry, "grdL", l, kType,
                    QStringLiteral("Intersection links can be modeled for carbon monoxide only"));
    if (auto f = FirstRefused(8, kTabLinkGeometry, "grdL",
                              {{k.STPL, "STPL", l, kStopLine}, {k.DCLT, "DCLT", l, kDecel},
                               {k.ACCT, "ACCT", l, kAccel}, {k.SPD, "SPD", l, kSpeed}},
                              scale))
      return f;
    if (!(k.STPL <= LinkLength(k)))
      return AtCell(8, kTabLinkGeometry, "grdL", l, kStopLine,
                    QStringLiteral("The stop line must lie on the link: at most the link's length from end 1"));
    for (int h = 1; h <= runs; ++h) {
      const IntersectionRun& d = job.RunSlot(h).INT[l - 1];
      using namespace activity;
      if (auto f = FirstRefused(8, kTabLinkActivity, "grdA",
                                {{float(d.NCYC), "NCYC", l, Col(h, kNCYC)}, {float(d.NDLA), "NDLA", l, Col(h, kNDLA)},
                                 {d.VPHO, "VPHO", l, Col(h, kVPHO)}, {d.EFI, "EFI", l, Col(h, kEFI)},
                                 {d.IDT1, "IDT1", l, Col(h, kIDT1)}, {d.IDT2, "IDT2", l, Col(h, kIDT2)}},
                                scale))
        return InRun(*f, h);
    }
  }
  for (int h = 1; h <= runs; ++h) {
    const RunRecord& r = job.RunSlot(h);
    using namespace run_row;
    if (job.PTYP != kNitrogenDioxide) continue;
    if (auto f = FirstRefused(8, kTabRunConditions, "grdM",
                              {{r.O3, "O3", kO3, h}, {r.NO, "NO", kNO, h}, {r.NO2, "NO2", kNO2, h}, {r.KR, "KR", kKR, h}},
                              scale))
      return InRun(*f, h);
  }
  for (const RunGroup& g : RunGroups(job))
    if (!g.closed)
      return InRun(AtCell(8, kTabRunConditions, "grdM", run_row::kCode, g.last,
                          QStringLiteral("Runs %1 to %2 form a group that no run coded 9 closes: the model "
                                         "would report nothing for them")
                              .arg(g.first)
                              .arg(g.last)),
                   g.last);
  return std::nullopt;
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
  const int runs = job.RunsInUse();
  for (int l = 1; l <= std::min<int>(job.NLINK, job.LinkSlots()); ++l) {
    const LinkRecord& link = job.Link(l);
    if (!(LinkLength(link) >= link.WL)) {
      PreRunFailure f = Failure(5, kTabLinkGeometry, "grdL",
                                "Link length must be greater than or equal to link width");
      f.row = l;
      f.col = 3;
      return f;
    }
    for (int h = 1; h <= runs; ++h)
      for (int f = 0; f < activity::kFieldsPerRun; ++f)
        if ((link.TYPE == kIntersectionLink || !activity::IsIntersectionField(f)) &&
            Blank(activity(l, activity::Col(h, f))))
          return InRun(Failure(6, kTabLinkActivity, "grdA", "Please complete Link Activity for all links"), h);
  }
  const bool no2 = job.PTYP == kNitrogenDioxide;
  for (int row = run_row::kU; row <= run_row::kKR; ++row) {
    if (row == run_row::kAMB && no2) continue;
    if (row >= run_row::kO3 && row <= run_row::kKR && !no2) continue;
    for (int h = 1; h <= runs; ++h)
      if (Blank(conditions(row, h)))
        return InRun(Failure(7, kTabRunConditions, "grdM", "Please complete Run Conditions for all runs"), h);
  }
  return RangeChecks(job, runs);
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
