// The job as the commands above the window see it: the one job with its undo
// history, the file it belongs to, and the two ways the window follows it,
// back to an empty job and showing the job as it now is. The main window
// implements it; the File and Run commands, the results and the Geometry
// menu speak to it, never to the window's controls.
#pragma once

#include <QString>

#include <functional>

namespace zph {

class JobHistory;
class JobModel;
class Platform;

class JobDocument {
 public:
  virtual JobModel& job() const = 0;
  virtual JobHistory& history() const = 0;
  virtual Platform& platform() const = 0;
  // The caption of the window and the title of its message boxes.
  virtual QString ProgramTitle() const = 0;

  // The job file's path; empty while the job has none.
  virtual QString FilePath() const = 0;
  virtual void SetFilePath(const QString& path) = 0;

  // The window and the job back to an empty job, as the program starts.
  virtual void Reset() = 0;
  // Every field and grid shows the job as it now is.
  virtual void ShowJob() = 0;
  // One undo step named `step`: `change` changes the job and the window then
  // shows it, so that undo and redo find the window as the change left it.
  virtual void ApplyChange(const QString& step, const std::function<void(JobModel&)>& change) = 0;

  // The text of run h's cell, in view or not, as the grid shows it or would:
  // Link Activity row r, column activity::Col(h, f); Run Conditions row q.
  // Preconditions: r is a link slot (1-based), c >= activity::kFirstRunCol,
  // h >= 1.
  virtual QString ActivityCellText(int r, int c) const = 0;
  virtual QString ConditionCellText(int q, int h) const = 0;

 protected:
  ~JobDocument() = default;
};

}  // namespace zph
