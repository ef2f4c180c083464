// One run of the model on a saved job file, watched by the event loop while
// the window goes on. Each run gets a private folder of its own
// (Platform::MakeRunFolder), so the program folder may be read-only and
// several windows may run at once. The job is copied there as KS$.IN, the
// one-line script is written beside it and started as a child process; the
// model's standard error feeds the run's progress. When the model ends, its
// report KS$.OUT is kept beside the job file as NAME.out (in the user's data
// folder when that folder takes no file, or when NAME.out would be the job
// file itself), and the run folder is cleared of everything but the results
// file KS$.JSON, which stays there, read as it is needed, for as long as the
// outcome's folder is held.
//
// The script's line names only the model's own path and the fixed scratch
// names: no text of the job ever reaches a command line. A model that cannot
// be started or ends abnormally is reported in a message box instead of a
// report. Cancel ends the model; the report an earlier run kept stays as it
// was and the run folder goes. Every file failure is reported in an "ERROR"
// box naming the file and the reason.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "editor/launch/run_progress.h"
#include "editor/platform/child_process.h"

namespace zph {

class Platform;

inline constexpr const char* kJobScratchFile = "KS$.IN";
inline constexpr const char* kReportFile = "KS$.OUT";
inline constexpr const char* kResultsScratchFile = "KS$.JSON";
// A year's inputs copied in, and its table of hours.
inline constexpr const char* kMetScratchFile = "KS$.MET";
inline constexpr const char* kProfileScratchFile = "KS$.PRF";
inline constexpr const char* kLimitsScratchFile = "KS$.LIM";
inline constexpr const char* kHourlyScratchFile = "KS$.CSV";

// A run of the job's year (PlatformNames::YearScriptBytes): the files are
// copied into the run's folder under their scratch names, so that only
// fixed names reach the script; "" for a profile or limits not chosen.
// The summary report is kept beside the job as NAME_year.out.
struct YearInputs {
  QString met, profile, limits;
  bool hourly = false;  // ask for the table of hours
};

// A folder of the editor's own, removed with everything in it when the last
// holder lets it go.
class ScratchFolder {
 public:
  ScratchFolder(Platform& platform, QString path) : platform_(platform), path_(std::move(path)) {}
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const QString& Path() const { return path_; }

 private:
  Platform& platform_;
  QString path_;
};

enum class LaunchResult { ReportKept, Failed, Cancelled };

struct RunOutcome {
  LaunchResult result = LaunchResult::Failed;
  QString report;                          // where the report was kept
  QByteArray deck;                         // the bytes the model read
  std::shared_ptr<ScratchFolder> folder;   // holds the results file
  QString results;                         // the results file, empty when none
  QString resultsError;                    // why there is none
  bool year = false;                       // a year's statistics in `results`
  QString hourly;                          // a year's table of hours, empty when none
};

class ModelRun : public QObject {
  Q_OBJECT
 public:
  // A large job runs in the model's large-job mode.
  ModelRun(Platform& platform, QString programTitle, QString jobFile, bool large,
           std::optional<YearInputs> year = std::nullopt);
  ~ModelRun() override;  // a model still running is ended, its folder removed

  // Writes the scratch files and starts the model; false, after its
  // message, when that could not be done (nothing is left behind then).
  bool Start();
  void Cancel();  // `ended` follows with LaunchResult::Cancelled
  bool Running() const { return child_ && child_->Running(); }

  const RunProgress& Progress() const { return progress_; }
  double ElapsedSeconds() const { return clock_.isValid() ? clock_.elapsed() / 1000.0 : 0; }
  const QString& JobFile() const { return jobFile_; }

 signals:
  void progressed();
  void ended(const RunOutcome& outcome);

 private:
  void Finished(const ProcessResult& result);
  std::optional<QString> KeepReport(const QString& scratch);
  std::vector<std::pair<QString, const char*>> YearCopies() const;  // from, scratch name
  void ErrorBox(const struct FileError& error);

  Platform& platform_;
  QString title_, jobFile_;
  bool large_;
  std::optional<YearInputs> year_;
  std::shared_ptr<ScratchFolder> folder_;
  std::unique_ptr<ChildProcess> child_;
  RunProgress progress_;
  QElapsedTimer clock_;
  QByteArray deck_;
  bool cancelled_ = false;
};

// NAME.out beside `jobFile` (NAME_year.out for a year's summary), or empty
// when that would be the job file itself.
QString ReportBesideJob(const QString& jobFile, bool year = false);

// The message for a model process that did not end normally, or an empty
// text when it did. The script interpreter reports 126/127 when the model
// cannot be started.
QString ModelFailureText(const ProcessResult& result, const QString& modelProgram);

}  // namespace zph
