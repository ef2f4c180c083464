/*
 * Runs the model as a child process without blocking the window, for a plain job or for a year of
 * inputs. Start fills a scratch folder, connects the child's signals and launches it; error output
 * then feeds the progress, and Finished turns the process result into a RunOutcome sent with the
 * ended signal. The scratch folder is held by a shared pointer and removed with its last holder,
 * so an outcome with results keeps it alive after the run. Cancel only asks the child to stop, and
 * the outcome still comes through Finished.
 */
#include "editor/launch/model_run.h"

#include <QDir>
#include <QFileInfo>

#include "editor/platform/platform.h"

namespace zph {

namespace {

QString InFolder(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }
QString InFolder(const QString& folder, const char* name) { return InFolder(folder, QString::fromLatin1(name)); }

// A year's report has its own suffix, so "street.job" gives "street.out" or "street_year.out" and
// one kind of run does not replace the other's report.
QString ReportName(const QString& jobFile, bool year) {
  return QFileInfo(jobFile).completeBaseName() + (year ? QStringLiteral("_year.out") : QStringLiteral(".out"));
}

}  // namespace

// Removal is tied to the object's life, so the platform must outlive each holder, including
// outcomes that are still being shown.
ScratchFolder::~ScratchFolder() { platform_.RemoveFolder(path_); }

QString ReportBesideJob(const QString& jobFile, bool year) {
  const QFileInfo job(jobFile);
  const QString beside = InFolder(job.absolutePath(), ReportName(jobFile, year));
  if (beside.compare(job.absoluteFilePath(), Qt::CaseInsensitive) == 0) return QString();
  return beside;
}

QString ModelFailureText(const ProcessResult& result, const QString& modelProgram) {
  const QString cannotStart = QStringLiteral("The model could not be started.\r\n"
                                             "Please ensure that %1 is in the program folder "
                                             "and may be run.")
                                  .arg(modelProgram);
  if (!result.started) return cannotStart;
  // For a crashed process a positive exit code is read as the signal number itself, unlike the
  // codes above 128 further down, where 128 is subtracted first.
  if (result.crashed && result.exitCode > 0)
    return QStringLiteral("The model ended abnormally (signal %1).\r\nNo report is shown.").arg(result.exitCode);
  if (result.crashed) return QStringLiteral("The model ended abnormally.\r\nNo report is shown.");
  if (result.exitCode == 0) return QString();
  if (result.exitCode == 126 || result.exitCode == 127) return cannotStart;
  if (result.exitCode > 128)
    return QStringLiteral("The model ended abnormally (signal %1).\r\nNo report is shown.")
        .arg(result.exitCode - 128);
  return QStringLiteral("The model ended abnormally (exit status %1).\r\nNo report is shown.")
      .arg(result.exitCode);
}

ModelRun::ModelRun(Platform& platform, QString programTitle, QString jobFile, bool large, std::optional<YearInputs> year)
    : platform_(platform), title_(std::move(programTitle)), jobFile_(std::move(jobFile)), large_(large), year_(std::move(year)) {}

ModelRun::~ModelRun() {
  // The child ends with its object; the folder goes with the last holder.
  child_.reset();
}

void ModelRun::ErrorBox(const FileError& error) {
  platform_.MsgBox(error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
}

// A false return means that a box has already been shown and that no ended signal will follow. A
// true return means only that the child was told to start; a start that fails is reported by
// Finished.
bool ModelRun::Start() {
  const PlatformNames& names = platform_.Names();
  const QString model = QDir(platform_.ProgramFolder()).absoluteFilePath(names.modelProgram);
  // The year script is told which optional inputs exist, an empty path counting as absent. The
  // large flag is used only for a run without year inputs.
  const std::optional<QByteArray> script =
      year_ ? names.YearScriptBytes(model, {!year_->profile.isEmpty(), !year_->limits.isEmpty(), year_->hourly})
            : names.RunScriptBytes(model, large_);
  if (!script) {
    platform_.MsgBox(QStringLiteral("The model cannot be started from the folder %1:\r\n"
                                    "its name holds characters the command script cannot carry.")
                         .arg(QDir::toNativeSeparators(platform_.ProgramFolder())),
                     title_, MsgButtons::OK, MsgIcon::Exclamation);
    return false;
  }
  FileError error;
  const std::optional<QString> folder = platform_.MakeRunFolder(&error);
  if (!folder) {
    ErrorBox(error);
    return false;
  }
  // From here the folder is removed by letting go of this pointer, which is what the error returns
  // below do.
  folder_ = std::make_shared<ScratchFolder>(platform_, *folder);
  std::optional<QByteArray> deck = platform_.ReadFileBytes(jobFile_, &error);
  if (!deck || !platform_.WriteTextFile(InFolder(*folder, kJobScratchFile), *deck, &error) ||
      !platform_.WriteTextFile(InFolder(*folder, names.runScript), *script, &error)) {
    ErrorBox(error);
    folder_.reset();
    return false;
  }
  if (year_)
    for (const auto& [from, to] : YearCopies())
      if (!from.isEmpty() && !platform_.CopyFileTo(from, InFolder(*folder, to), &error)) {
        ErrorBox(error);
        folder_.reset();
        return false;
      }
  // Kept so that the outcome carries the bytes the model was given, even if the job file is saved
  // again during the run.
  deck_ = *deck;

  child_ = platform_.StartChild(names.runProgram, names.runArguments, *folder);
  // The child's error output serves as the progress channel. Its last line is also used by
  // Finished to explain a refused year, so the bytes must be fed even if nobody listens to
  // progressed.
  connect(child_.get(), &ChildProcess::errorOutput, this, [this](const QByteArray& bytes) {
    progress_.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    emit progressed();
  });
  // Both signals are connected before the child starts, so neither early output nor an immediate
  // end is missed.
  connect(child_.get(), &ChildProcess::finished, this, &ModelRun::Finished);
  clock_.start();
  child_->Start();
  return true;
}

void ModelRun::Cancel() {
  if (!Running()) return;
  // Set before the child is told to stop, so that Finished sees it and does not report the forced
  // end as a failure.
  cancelled_ = true;
  child_->Cancel();
}

std::vector<std::pair<QString, const char*>> ModelRun::YearCopies() const {
  // Reads year_ without a test, so it may be called only when the run has year inputs. Start and
  // Finished share this list, which keeps the files copied in and the files removed afterwards the
  // same.
  return {{year_->met, kMetScratchFile}, {year_->profile, kProfileScratchFile}, {year_->limits, kLimitsScratchFile}};
}

std::optional<QString> ModelRun::KeepReport(const QString& scratch) {
  FileError error;
  const QString beside = ReportBesideJob(jobFile_, year_.has_value());
  if (!beside.isEmpty() && platform_.CopyFileTo(scratch, beside, &error)) return beside;
  const QString name = ReportName(jobFile_, year_.has_value());
  const QString mine = InFolder(platform_.UserDataFolder(), name);
  if (QFileInfo(mine).absoluteFilePath().compare(QFileInfo(jobFile_).absoluteFilePath(), Qt::CaseInsensitive) != 0 &&
      platform_.CopyFileTo(scratch, mine, &error))
    return mine;
  ErrorBox(error);
  return std::nullopt;
}

void ModelRun::Finished(const ProcessResult& result) {
  RunOutcome outcome;
  outcome.deck = deck_;
  // A copy of the path, still usable once folder_ has been let go.
  const QString folder = folder_->Path();
  if (cancelled_) {
    outcome.result = LaunchResult::Cancelled;
    folder_.reset();
    emit ended(outcome);
    return;
  }
  const QString scratchReport = InFolder(folder, kReportFile);
  // The general text comes first and is replaced below only for a year with exit status 1 or 2 and
  // a last line to show. Status 127, for example, keeps the cannot-start text.
  QString failure = ModelFailureText(result, platform_.Names().modelProgram);
  // A year's inputs refused: the model says where, on its last line.
  if (!failure.isEmpty() && year_ && result.started && !result.crashed && result.exitCode <= 2 &&
      !progress_.LastWord().isEmpty())
    failure = QStringLiteral("The year was not computed:\r\n\r\n%1").arg(progress_.LastWord());
  if (failure.isEmpty() && !platform_.FileExists(scratchReport)) failure = QStringLiteral("The model wrote no report.");
  std::optional<QString> kept;
  if (failure.isEmpty()) kept = KeepReport(scratchReport);
  if (!failure.isEmpty() || !kept) {
    // Let go before the box opens, so the scratch files do not stay on disk while the user reads
    // the message.
    folder_.reset();
    if (!failure.isEmpty()) platform_.MsgBox(failure, title_, MsgButtons::OK, MsgIcon::Exclamation);
    emit ended(outcome);
    return;
  }
  outcome.result = LaunchResult::ReportKept;
  outcome.report = *kept;
  // Only the results stay in the folder, for as long as they are shown.
  FileError ignored;
  // Errors are ignored because the report is already kept, and whatever remains goes when the
  // folder is removed.
  for (const QString& scratch : {InFolder(folder, kJobScratchFile), scratchReport,
                                 InFolder(folder, platform_.Names().runScript)})
    platform_.RemoveFile(scratch, &ignored);
  if (year_) {
    for (const auto& [from, to] : YearCopies())
      if (!from.isEmpty()) platform_.RemoveFile(InFolder(folder, to), &ignored);
    outcome.year = true;
    if (QFileInfo::exists(InFolder(folder, kHourlyScratchFile))) outcome.hourly = InFolder(folder, kHourlyScratchFile);
  }
  const QString results = InFolder(folder, kResultsScratchFile);
  if (QFileInfo::exists(results)) {
    // The outcome becomes a second holder, so the reset below does not delete the results file.
    // Whoever receives the outcome must keep this pointer for as long as the path in results is
    // used.
    outcome.folder = folder_;
    outcome.results = results;
  } else {
    outcome.resultsError = QStringLiteral("the model wrote no results file");
  }
  folder_.reset();
  emit ended(outcome);
}

}  // namespace zph
