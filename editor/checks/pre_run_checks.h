// The checks before a run. PreRunCheckData looks at the whole job and names
// the first problem with the page and place to show; the window selects the
// page, brings the page of runs with the run named into view, focuses the
// control (and moves the grid cursor to the cell named), then
// ReportPreRunFailure shows the message and sets the job's cancelled flag.
// PreRunCheckFiles looks for the model's files.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "editor/job/job_model.h"
#include "editor/platform/platform.h"

namespace zph {

// Tabs, numbered as the window numbers them.
enum JobTab { kTabJobParameters = 1, kTabLinkGeometry, kTabLinkActivity, kTabRunConditions,
              kTabReceptorPositions };

// Where a problem lies, for the window to bring into view: a box or the
// pollutant options of the Job Parameters page, or one of the four grids.
enum class ProblemPlace {
  Roughness, Altitude, MolecularWeight, SettlingVelocity, DepositionVelocity, PollutantType,
  Links, Activity, Conditions, Receptors,
};

struct PreRunFailure {
  int check;           // 1..8, in the order they are made; 8: a value out of its range
  int tab;             // JobTab
  ProblemPlace place;  // the control to focus
  int row = 0;         // grid cursor to set, or 0 to leave it
  int col = 0;         // activity::Col(h, f) or run h, of any run
  QString message;
  int run = 0;         // the run the problem lies in, whose page of runs to show; 0: none
};

// The text of a grid cell by row and column, as the grid shows it.
using CellText = std::function<QString(int row, int col)>;

// Link Activity: row l, the columns of run h (activity_fields.h). Run
// Conditions: the rows of condition_rows.h, column h for run h.
std::optional<PreRunFailure> PreRunCheckData(const JobModel& job, const CellText& activity,
                                             const CellText& conditions);

// Shows the message (OK, exclamation, `title`) and sets the cancelled flag.
void ReportPreRunFailure(const PreRunFailure& failure, JobModel& job, Platform& platform,
                         const QString& title);

// One message per required file missing from the program folder, in the
// platform's order; sets the cancelled flag when any is missing. True when
// all are there.
bool PreRunCheckFiles(JobModel& job, Platform& platform, const QString& title);

}  // namespace zph
