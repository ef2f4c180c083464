#include "editor/job/job_history.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace zph {

namespace {
// Far beyond what a session undoes; a step holds about one copy of the job,
// a few kilobytes of a classic job and up to a few megabytes of a large one.
constexpr int kUndoLimit = 500;
constexpr int kLargeJobUndoLimit = 100;
}  // namespace

class JobHistory::Step : public QUndoCommand {
 public:
  Step(JobHistory& history, const QString& text, Snapshot before, Snapshot after)
      : QUndoCommand(text), history_(history), before_(std::move(before)), after_(std::move(after)) {}

  // The change is already made when the step is pushed.
  void redo() override {
    if (first_) {
      first_ = false;
      return;
    }
    history_.Restore(after_);
  }
  void undo() override { history_.Restore(before_); }

 private:
  JobHistory& history_;
  Snapshot before_, after_;
  bool first_ = true;
};

JobHistory::JobHistory(JobModel& job, QObject* parent)
    : QObject(parent), job_(job), stack_(std::make_unique<QUndoStack>()) {
  stack_->setUndoLimit(kUndoLimit);
  connect(stack_.get(), &QUndoStack::indexChanged, this, [this] {
    FollowCleanState();
    emit changed();
  });
}

JobHistory::~JobHistory() = default;

void JobHistory::SetView(CaptureView capture, ShowView show, ViewEquals equals) {
  capture_ = std::move(capture);
  show_ = std::move(show);
  equals_ = std::move(equals);
}

JobHistory::Snapshot JobHistory::Take() const {
  Snapshot s{std::make_shared<const JobModel>(job_), capture_ ? capture_() : std::any()};
  return s;
}

bool JobHistory::Same(const Snapshot& a, const Snapshot& b) const {
  if (a.job != b.job && !a.job->SameJob(*b.job)) return false;
  return !equals_ || equals_(a.view, b.view);
}

void JobHistory::Apply(const QString& text, const std::function<void(JobModel&)>& change) {
  if (depth_ > 0 || restoring_) {
    change(job_);
    return;
  }
  const bool wasChanged = job_.unsavedChanges;
  Snapshot before = Take();
  if (lastJob_ && lastJob_->SameJob(*before.job)) before.job = lastJob_;
  ++depth_;
  try {
    change(job_);
  } catch (...) {
    --depth_;
    throw;
  }
  --depth_;
  Snapshot after = Take();
  if (Same(before, after)) {
    // Nothing to undo: an action that changed nothing makes the job no more
    // changed than it was, or than the steps since the last save make it.
    job_.unsavedChanges = wasChanged || !stack_->isClean();
    return;
  }
  job_.unsavedChanges = true;
  lastJob_ = after.job;
  stack_->push(new Step(*this, text, std::move(before), std::move(after)));
}

void JobHistory::Restore(const Snapshot& s) {
  const bool cancel = job_.cancelled;
  restoring_ = true;
  job_ = *s.job;
  job_.cancelled = cancel;
  if (show_) show_(s.view);
  // Showing may run the window's own handlers; the snapshot has the last word.
  job_ = *s.job;
  job_.cancelled = cancel;
  lastJob_ = s.job;
  restoring_ = false;
}

void JobHistory::FollowCleanState() { job_.unsavedChanges = !stack_->isClean(); }

void JobHistory::Undo() {
  if (stack_->canUndo()) stack_->undo();
}
void JobHistory::Redo() {
  if (stack_->canRedo()) stack_->redo();
}
bool JobHistory::CanUndo() const { return stack_->canUndo(); }
bool JobHistory::CanRedo() const { return stack_->canRedo(); }
QString JobHistory::UndoText() const { return stack_->undoText(); }
QString JobHistory::RedoText() const { return stack_->redoText(); }
int JobHistory::Count() const { return stack_->count(); }

void JobHistory::MarkClean() {
  stack_->setClean();
  job_.unsavedChanges = false;
  emit changed();
}

bool JobHistory::IsClean() const { return stack_->isClean(); }

void JobHistory::Clear() {
  stack_->clear();
  stack_->setUndoLimit(job_.Large() ? kLargeJobUndoLimit : kUndoLimit);
  lastJob_.reset();
  emit changed();
}

}  // namespace zph
