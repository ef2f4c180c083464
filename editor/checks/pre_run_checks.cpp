/*
 * Looks through a job before a run and returns the first problem with the place where it can be
 * mended. PreRunCheckData makes checks 1 to 7 itself, on the job's values and on the grids' texts,
 * and leaves check 8 to RangeChecks, which sends stored values back through CheckDataMessage so
 * that typed and loaded values meet the same rules. Neither changes the job; ReportPreRunFailure
 * and PreRunCheckFiles show messages and set its cancelled flag.
 */
#include "editor/checks/pre_run_checks.h"

#include <QDir>

#include "editor/checks/check_data.h"
#include "editor/job/run_groups.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/tables/activity_fields.h"
#include "editor/tables/condition_rows.h"
#include "editor/tables/link_columns.h"

#include <algorithm>
#include <cmath>

namespace zph {
namespace {

// Empty or blanks only.
bool Blank(const QString& text) {
  // Only the space character counts as blank, so a tab makes the text filled. An empty text never
  // enters the loop and is blank.
  for (QChar c : text)
    if (c != QLatin1Char(' ')) return false;
  return true;
}

// The differences are taken in double so that large coordinates lying close together lose nothing
// in the subtraction. Ends at (0, 0) and (30, 40) give 50.
float LinkLength(const LinkRecord& link) {
  const double dy = static_cast<double>(link.YL1) - link.YL2;
  const double dx = static_cast<double>(link.XL1) - link.XL2;
  return static_cast<float>(std::sqrt(dy * dy + dx * dx));
}

// A problem without a grid cell: row and column stay 0, so the grid cursor is left where it is.
PreRunFailure Failure(int check, int tab, ProblemPlace place, const char* message) {
  return PreRunFailure{check, tab, place, 0, 0, QString::fromLatin1(message)};
}

// Adds the run to a failure built by AtCell, which leaves it 0; without it the window would not
// know which page of runs to show.
PreRunFailure InRun(PreRunFailure f, int run) {
  f.run = run;
  return f;
}

PreRunFailure AtCell(int check, int tab, ProblemPlace place, int row, int col, const QString& message) {
  return PreRunFailure{check, tab, place, row, col, message};
}

// A value of the job judged again under its key, as if typed now: a value a
// file brought in is refused before a run like one typed.
std::optional<QString> Refused(float value, const char* key, float scale, float refWL = 0) {
  // The number goes through its display text because CheckDataMessage judges text; the rule thus
  // sees the value as the user would read it.
  return CheckDataMessage(QString::fromStdString(DisplayText(value)), QString::fromLatin1(key), scale, refWL);
}

// The first intersection value of link l that its key refuses.
std::optional<PreRunFailure> RefusedIntersection(const JobModel& job, int l) {
  const LinkRecord& link = job.Link(l);
  for (int c = 1; c < kLinkCols; ++c) {
    const LinkColumn& column = LinkColumnAt(c);
    if (!column.intersection) continue;
    // The column names the record's field through a member pointer, so a new intersection column
    // is checked here as soon as the table has it, provided its key has a rule.
    if (auto message = Refused(link.*column.value, column.key, job.SCALE))
      return AtCell(8, kTabLinkGeometry, ProblemPlace::Links, l, c, *message);
  }
  return std::nullopt;
}

// The first signal or queue value of link l in run h that its key refuses.
std::optional<PreRunFailure> RefusedSignal(const JobModel& job, int l, int h) {
  for (int f = 0; f < activity::kFieldsPerRun; ++f) {
    const ActivityField& field = activity::Field(f);
    if (!field.intersection) continue;
    const float value = float(ActivityValue(field, job.RunSlot(h), l));
    // The field index f counts within one run; activity::Col turns it into the grid column for run
    // h, where the cursor must go.
    if (auto message = Refused(value, field.key, job.SCALE))
      return InRun(AtCell(8, kTabLinkActivity, ProblemPlace::Activity, l, activity::Col(h, f), *message), h);
  }
  return std::nullopt;
}

// The first chemistry value of run h that its key refuses.
std::optional<PreRunFailure> RefusedChemistry(const JobModel& job, int h) {
  for (int q = 1; q <= run_row::kValues; ++q) {
    const ConditionRow& row = run_row::At(q);
    // Rows shown for other pollutants too are skipped here.
    if (row.shows != Shows::WithNitrogenDioxide) continue;
    if (auto message = Refused(float(RunValue(row, job.RunSlot(h))), row.key, job.SCALE))
      return InRun(AtCell(8, kTabRunConditions, ProblemPlace::Conditions, q, h, *message), h);
  }
  return std::nullopt;
}

// A pollutant value refused under its key, in its box.
std::optional<PreRunFailure> RefusedBox(float value, const char* key, ProblemPlace box, float scale) {
  if (auto message = Refused(value, key, scale)) return AtCell(8, kTabJobParameters, box, 0, 0, *message);
  return std::nullopt;
}

// Check 8: the pollutant's values, each intersection's geometry and signal
// values and each run's chemistry in the ranges the model accepts, whether
// typed or read from a file; intersections with carbon monoxide only; every
// run group closed.
std::optional<PreRunFailure> RangeChecks(const JobModel& job, int runs) {
  const float scale = job.SCALE;
  // The value is judged for any pollutant, but a refusal counts only where the condition after the
  // semicolon holds: molecular weight for inert gas and particulates, settling velocity for
  // particulates alone. Deposition velocity below counts for every type.
  if (auto f = RefusedBox(job.MOLWT, "MOLWT", ProblemPlace::MolecularWeight, scale);
      f && (job.PTYP == kInertGas || job.PTYP == kParticulate))
    return f;
  if (auto f = RefusedBox(job.VS, "VS", ProblemPlace::SettlingVelocity, scale); f && job.PTYP == kParticulate) return f;
  if (auto f = RefusedBox(job.VD, "VD", ProblemPlace::DepositionVelocity, scale)) return f;
  // Relies on the pollutant constants running without gaps from carbon monoxide to particulates.
  if (job.PTYP < kCarbonMonoxide || job.PTYP > kParticulate)
    return Failure(8, kTabJobParameters, ProblemPlace::PollutantType, "Please choose the pollutant type");
  // Links count from 1. The smaller of the two numbers keeps the loop within the link records that
  // exist, even if NLINK is larger.
  for (int l = 1; l <= std::min<int>(job.NLINK, job.LinkSlots()); ++l) {
    const LinkRecord& k = job.Link(l);
    if (k.TYPE != kIntersectionLink) continue;
    if (job.PTYP != kCarbonMonoxide)
      return AtCell(8, kTabLinkGeometry, ProblemPlace::Links, l, kLinkTypeCol,
                    QStringLiteral("Intersection links can be modeled for carbon monoxide only"));
    if (auto f = RefusedIntersection(job, l)) return f;
    // Made after RefusedIntersection, so the distance is already known not to be negative. On a
    // link 50 long, a stop line at 50 passes and one at 51 is refused; the negated form also
    // refuses a NaN.
    if (!(k.STPL <= LinkLength(k)))
      return AtCell(8, kTabLinkGeometry, ProblemPlace::Links, l, LinkColOf(&LinkRecord::STPL),
                    QStringLiteral("The stop line must lie on the link: at most the link's length from end 1"));
    for (int h = 1; h <= runs; ++h)
      if (auto f = RefusedSignal(job, l, h)) return f;
  }
  if (job.PTYP == kNitrogenDioxide)
    for (int h = 1; h <= runs; ++h)
      if (auto f = RefusedChemistry(job, h)) return f;
  // If runs 2 to 4 form an open group, the message names 2 and 4 and the cursor goes to the code
  // of run 4, where a 9 would close it.
  for (const RunGroup& g : RunGroups(job))
    if (!g.closed)
      return InRun(AtCell(8, kTabRunConditions, ProblemPlace::Conditions, run_row::kCode, g.last,
                          QStringLiteral("Runs %1 to %2 form a group that no run coded 9 closes: the model "
                                         "would report nothing for them")
                              .arg(g.first)
                              .arg(g.last)),
                   g.last);
  return std::nullopt;
}

}  // namespace

// The grids' texts are needed beside the job because a stored number cannot tell an empty cell
// from a 0.
std::optional<PreRunFailure> PreRunCheckData(const JobModel& job, const CellText& activity,
                                             const CellText& conditions) {
  // Written as a negated comparison so that a NaN fails too; the altitude and link length tests do
  // the same.
  if (!(job.Z0 > 0))
    return Failure(1, kTabJobParameters, ProblemPlace::Roughness,
                   "Please enter an Aerodynamic Roughness Coefficient between 1 and 999");
  if (!(job.ALT >= 0))
    return Failure(2, kTabJobParameters, ProblemPlace::Altitude,
                   "Please enter an Altitude greater than or equal to 0");
  if (job.NLINK == 0) return Failure(3, kTabLinkGeometry, ProblemPlace::Links, "Please enter one or more links");
  if (job.NRECP == 0)
    return Failure(4, kTabReceptorPositions, ProblemPlace::Receptors, "Please enter one or more receptors");
  const int runs = job.RunsInUse();
  // Checks 5 and 6 are made link by link, so an empty activity cell of link 1 is reported before a
  // link 2 that is too short.
  for (int l = 1; l <= std::min<int>(job.NLINK, job.LinkSlots()); ++l) {
    const LinkRecord& link = job.Link(l);
    if (!(LinkLength(link) >= link.WL)) {
      PreRunFailure f = Failure(5, kTabLinkGeometry, ProblemPlace::Links,
                                "Link length must be greater than or equal to link width");
      f.row = l;
      // The cursor goes to the link's first coordinate, as the length has no column of its own to
      // point at.
      f.col = LinkColOf(&LinkRecord::XL1);
      return f;
    }
    for (int h = 1; h <= runs; ++h)
      for (int f = 0; f < activity::kFieldsPerRun; ++f)
        if ((link.TYPE == kIntersectionLink || !activity::IsIntersectionField(f)) &&
            Blank(activity(l, activity::Col(h, f))))
          // The cursor on the empty cell, as for Run Conditions.
          return InRun(AtCell(6, kTabLinkActivity, ProblemPlace::Activity, l, activity::Col(h, f),
                              QStringLiteral("Please complete Link Activity for all links")),
                       h);
  }
  const bool no2 = job.PTYP == kNitrogenDioxide;
  for (int row = 1; row <= run_row::kValues; ++row) {
    // A chemistry row hidden for the current pollutant must not stop the run, since the user could
    // not see the cell to fill it.
    if (!run_row::Shown(run_row::At(row), no2)) continue;
    for (int h = 1; h <= runs; ++h)
      if (Blank(conditions(row, h)))
        return InRun(AtCell(7, kTabRunConditions, ProblemPlace::Conditions, row, h,
                            QStringLiteral("Please complete Run Conditions for all runs")),
                     h);
  }
  // Ranges come last, once no cell that is needed is blank.
  return RangeChecks(job, runs);
}

// The flag is only ever set here, not cleared, so the caller must reset it before the next
// attempt.
void ReportPreRunFailure(const PreRunFailure& failure, JobModel& job, Platform& platform,
                         const QString& title) {
  platform.MsgBox(failure.message, title, MsgButtons::OK, MsgIcon::Exclamation);
  job.cancelled = true;
}

// Unlike the data checks, this goes on after a failure, so two missing files give two messages.
// With none missing, or an empty list, it returns true and leaves the cancelled flag as it was.
bool PreRunCheckFiles(JobModel& job, Platform& platform, const QString& title) {
  const QDir folder(platform.ProgramFolder());
  bool all = true;
  for (const QString& name : platform.Names().requiredFiles) {
    if (platform.FileExists(folder.filePath(name))) continue;
    platform.MsgBox(QStringLiteral("Please ensure that %1 is in the program folder").arg(name), title,
                    MsgButtons::OK, MsgIcon::Exclamation);
    job.cancelled = true;
    all = false;
  }
  return all;
}

}  // namespace zph
