/*
 * Turns the two button clicks into edits of the job made through its history. A click is checked
 * against the run limits first, so a refused one leaves no step. CursorRun picks the run before
 * the step starts; the callable given to Apply then changes the job and redraws through Show.
 */
#include "editor/window/run_list_handlers.h"

#include <QPushButton>

#include <algorithm>

#include "editor/grid/grid_control.h"
#include "editor/job/job_history.h"
#include "editor/job/run_groups.h"
#include "editor/platform/platform.h"
#include "editor/window/main_window.h"

namespace zph {

RunListHandlers::RunListHandlers(MainWindow& window) : QObject(&window), window_(window) {
  connect(window.cmdAddRun(), &QPushButton::clicked, this, &RunListHandlers::AddRun);
  connect(window.cmdRemoveRun(), &QPushButton::clicked, this, &RunListHandlers::RemoveRun);
}

// The runs on earlier pages plus the grid column give the run: with RunsBefore() at 5, column 2 is
// run 7. A column off the page or a run past those in use gives the last run, and a job with no
// run in use gives 1.
int RunListHandlers::CursorRun() const {
  const int runs = std::max(window_.job().RunsInUse(), 1);
  const int col = window_.grdM()->Col();
  const int h = window_.RunsBefore() + col;
  return col >= 1 && col <= kRunsPerPage && h <= runs ? h : runs;
}

void RunListHandlers::AddRun() {
  const JobModel& job = window_.job();
  if (job.NRUNS >= job.RunSlots()) {
    const QString text = job.Large() ? QStringLiteral("A job holds at most %1 runs").arg(job.RunSlots())
                                     : QStringLiteral("A job holds at most 24 runs; a large job "
                                                      "(Job Parameters) holds up to %1")
                                           .arg(kLargeLimits.runs);
    window_.platform().MsgBox(text, window_.ProgramTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  const int after = CursorRun();
  window_.history().Apply(QStringLiteral("Add Run"), [this, after](JobModel& job) {
    if (InsertRun(job, after)) job.unsavedChanges = true;
    Show();
  });
  // The new run in view, under the cursor.
  window_.ShowRunPage(RunPages::PageOf(after + 1));
  // RunsBefore() is read after ShowRunPage, since the column counts from the page now shown.
  window_.grdM()->SetRowCol(std::max(window_.grdM()->Row(), 1), after + 1 - window_.RunsBefore());
}

void RunListHandlers::RemoveRun() {
  if (window_.job().NRUNS <= 1) {
    window_.platform().MsgBox(QStringLiteral("A job needs at least one run"), window_.ProgramTitle(),
                              MsgButtons::OK, MsgIcon::Exclamation);
    return;
  }
  const int h = CursorRun();
  window_.history().Apply(QStringLiteral("Remove Run"), [this, h](JobModel& job) {
    // The qualifier is needed: a plain RemoveRun here would name this handler, not the function
    // that edits the job.
    if (zph::RemoveRun(job, h)) job.unsavedChanges = true;
    Show();
  });
}

void RunListHandlers::Show() {
  window_.ShowRuns();
  window_.RefreshRunMarks();
}

}  // namespace zph
