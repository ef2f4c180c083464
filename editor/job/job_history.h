// JobHistory: undo and redo of every change the user makes to the job.
//
// One step is one user action (a cell edit, a cut, a paste, a unit switch, a
// run-type switch, an import): a snapshot of the whole JobModel before and
// after it, pushed on a QUndoStack. The window may add what it shows beyond
// the job (grid texts not yet stored, row marks, the numbers as typed) as an
// opaque view snapshot taken with the job's. Undo and redo put both back and
// ask the window to show them.
//
//  - Apply(text, change) runs `change` on the job as one step named `text`;
//    no step when neither job nor view changed. An Apply inside another
//    Apply (a paste storing its cells) joins the outer step. While a step is
//    being undone or redone, Apply only runs the change.
//  - MarkClean() records that the job on disk is the current one (a save);
//    Clear() forgets every step (a new or opened job) and sets how many
//    steps are kept: 500, or 100 for a large job. unsavedChanges then
//    follows the stack: false exactly at the clean state.
#pragma once

#include <QObject>
#include <QString>

#include <any>
#include <functional>
#include <memory>

#include "editor/job/job_model.h"

class QUndoStack;

namespace zph {

class JobHistory : public QObject {
  Q_OBJECT
 public:
  explicit JobHistory(JobModel& job, QObject* parent = nullptr);
  ~JobHistory() override;

  // Runs `change` on the job as one undoable step named `text`; no step if
  // nothing changed.
  void Apply(const QString& text, const std::function<void(JobModel&)>& change);

  void Undo();
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  QString UndoText() const;
  QString RedoText() const;
  int Count() const;  // steps on the stack

  void MarkClean();
  bool IsClean() const;
  void Clear();
  bool Restoring() const { return restoring_; }

  // What the window shows beyond the job: `capture` takes it, `show` puts a
  // job snapshot and its view back on screen (the job is already restored).
  using CaptureView = std::function<std::any()>;
  using ShowView = std::function<void(const std::any& view)>;
  using ViewEquals = std::function<bool(const std::any& a, const std::any& b)>;
  void SetView(CaptureView capture, ShowView show, ViewEquals equals);

  QUndoStack& stack() const { return *stack_; }

 signals:
  void changed();  // a step was pushed, undone, redone, or the stack cleared

 private:
  class Step;
  // Steps share the job of their snapshots: a step's job before is the job
  // after the step before it whenever nothing changed in between, so a step
  // costs one copy of a large job, not two.
  struct Snapshot {
    std::shared_ptr<const JobModel> job;
    std::any view;
  };
  Snapshot Take() const;
  bool Same(const Snapshot& a, const Snapshot& b) const;
  void Restore(const Snapshot& s);
  void FollowCleanState();

  JobModel& job_;
  std::unique_ptr<QUndoStack> stack_;
  CaptureView capture_;
  ShowView show_;
  ViewEquals equals_;
  std::shared_ptr<const JobModel> lastJob_;  // as the last step, undo or redo left it
  int depth_ = 0;
  bool restoring_ = false;
};

}  // namespace zph
