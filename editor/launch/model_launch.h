// Hands a saved job file to the model and keeps its report: each run gets a
// private folder of its own (Platform::MakeRunFolder), so the program folder
// may be read-only and several windows may run at once. The job is copied
// there as KS$.IN, the one-line script is written beside it, the script runs
// the model (the window shows "Wait" meanwhile), the report KS$.OUT is kept
// beside the job file as NAME.out (in the user's data folder when that
// folder takes no file, or when NAME.out would be the job file itself), the
// results file KS$.JSON is read, the run folder is removed and the kept
// report opens in the viewer.
//
// The script's line names only the model's own path and the fixed scratch
// names: no text of the job ever reaches a command line. A model that cannot
// be started or ends abnormally is reported in a message box instead of
// showing a report. Every file failure is reported in an "ERROR" box; the
// window is always given back in its normal state.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zph {

class Platform;
struct ProcessResult;

inline constexpr const char* kJobScratchFile = "KS$.IN";
inline constexpr const char* kReportFile = "KS$.OUT";
inline constexpr const char* kResultsScratchFile = "KS$.JSON";

enum class LaunchResult { ReportShown, Failed };

struct RunOutcome {
  LaunchResult result = LaunchResult::Failed;
  QString report;                     // where the report was kept
  QByteArray deck;                    // the bytes the model read
  std::optional<QByteArray> results;  // the results file, when the model wrote one
  QString resultsError;               // why there is none
};

// Called with true before the model starts and with false after it ended;
// the busy pointer and the repaint are LaunchModel's.
using WaitLook = std::function<void(bool waiting)>;

// `onResults` (may be empty) receives the outcome before the viewer opens.
// A large job runs in the model's large-job mode.
RunOutcome LaunchModel(Platform& platform, const QString& programTitle, const QString& jobFile,
                       const WaitLook& waitLook,
                       const std::function<void(const RunOutcome&)>& onResults = nullptr,
                       bool large = false);

// Starts `program` with `arguments` in the current folder and returns when it
// has ended, letting pending window events run before and after.
ProcessResult ExecCmd(Platform& platform, const QString& program, const QStringList& arguments);

// NAME.out beside `jobFile`, or empty when that would be the job file itself.
QString ReportBesideJob(const QString& jobFile);

// The message for a model process that did not end normally, or an empty
// text when it did. The script interpreter reports 126/127 when the model
// cannot be started and 128 + the signal when it was killed.
QString ModelFailureText(const ProcessResult& result, const QString& modelProgram);

}  // namespace zph
