// Hands a saved job file to the model and shows its report: the job is
// copied to KS$.IN in the program folder, the one-line script is written
// beside it, the script runs (the window shows "Wait" meanwhile), the scratch
// files are removed and KS$.OUT opens in the viewer.
//
// The script's line is fixed: the job's own name never reaches a command
// line. A report left by an earlier run is removed first, and a model that
// cannot be started or ends abnormally is reported in a message box instead
// of showing whatever KS$.OUT holds. Every file failure is reported in an
// "ERROR" box; the window is always given back in its normal state. A job
// file that is itself one of the scratch files is refused before anything
// is touched.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zph {

class Platform;
struct ProcessResult;

inline constexpr const char* kJobScratchFile = "KS$.IN";
inline constexpr const char* kReportFile = "KS$.OUT";

enum class LaunchResult { ReportShown, Failed };

// Called with true before the model starts and with false after it ended;
// the busy pointer and the repaint are LaunchModel's.
using WaitLook = std::function<void(bool waiting)>;

LaunchResult LaunchModel(Platform& platform, const QString& programTitle, const QString& jobFile,
                         const WaitLook& waitLook);

// Starts `program` with `arguments` in the current folder and returns when it
// has ended, letting pending window events run before and after.
ProcessResult ExecCmd(Platform& platform, const QString& program, const QStringList& arguments);

// The script text for this platform: its one line and the line end the
// platform's command interpreter expects.
QByteArray RunScriptBytes(Platform& platform);

// The message for a model process that did not end normally, or an empty
// text when it did. The script interpreter reports 126/127 when the model
// cannot be started and 128 + the signal when it was killed.
QString ModelFailureText(const ProcessResult& result, const QString& modelProgram);

}  // namespace zph
