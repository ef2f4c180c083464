// Run and leaving the program. Run checks the model's files and the whole job
// first (leading the user to the first problem), then saves a changed job,
// insists on a file name, and starts the model on the saved file as a child
// process (model_run.h): a job a check refuses is never written. While the
// model runs the window stays in use, the status bar shows the run's
// progress and the Run button reads Cancel, which ends the model and keeps
// the earlier results and report. EndProgram asks, during a run, whether to
// stop the model, then to save changes, and unless the user cancels closes
// the windows and ends the program; a model that ends while that question
// is open has its report shown only once the user stays (Cancel).
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "editor/job/job_model.h"
#include "editor/launch/model_run.h"

class QTimer;

namespace zph {

class EditorView;
class FileCommands;
class JobDocument;
class ModelRun;
struct RunOutcome;

class RunCommands : public QObject {
  Q_OBJECT
 public:
  RunCommands(JobDocument& document, EditorView& view, FileCommands& files);
  ~RunCommands() override;

  void Run();        // the Run button: Cancel while the model runs
  void MenuRun();    // File > Run
  void Cancel();     // ends the model; the earlier results stay
  bool Running() const { return run_ != nullptr; }
  // Asks to save changes; false when the user cancelled and the program goes
  // on. Otherwise closes the windows (onClose) and ends the program (onQuit).
  bool EndProgram();
  void MenuExit();   // File > Exit
  // The main window's close request: true lets the window close.
  bool CloseRequested();

  std::function<void()> onClose;  // hide the About window, the units dialog
  // A run that kept a report: what it left, with the job as it was when it
  // started and its file, before the viewer opens.
  std::function<void(const RunOutcome&, const JobModel& ran, const QString& file)> onRunFinished;
  std::function<void()> onQuit;   // end the program
  // The year to run instead of the job's runs, checked before the job is
  // saved: nullopt for the job's own runs; `refused` set (after its
  // message) when the job cannot run as a year.
  std::function<std::optional<YearInputs>(bool* refused)> yearToRun;

 private:
  bool CheckJob();  // PreRunCheckData with the page and control shown
  bool DefaultsTaken();  // asks to take the defaults shown in grey
  bool WideValuesAccepted();  // values the report prints as asterisks, named
  bool RoadValuesAccepted();  // values beyond a road's, named
  bool RunAnyway(const QString& lead, const QStringList& lines);
  bool ChecksPass();
  bool SavedWithAName();
  bool ChangesSavedOrDropped();  // CheckChanges; false when the user cancelled
  bool RunStoppedOrNone();  // asks to stop a running model; false: keep it
  void Launch();
  void ShowProgress();
  void RunEnded(const RunOutcome& outcome);
  void ShowOutcome(const RunOutcome& outcome);  // the results, the report, the beeps
  void Ended();  // the window back from its running look

  JobDocument& doc_;
  EditorView& view_;
  FileCommands& files_;
  bool closing_ = false;
  bool askingToStop_ = false;  // the question whether to stop the model is open
  std::optional<RunOutcome> endedWhileAsked_;
  std::unique_ptr<ModelRun> run_;
  std::optional<YearInputs> year_;  // of the run being started
  JobModel ranJob_;
  QString ranFile_;
  QTimer* tick_;
};

}  // namespace zph
