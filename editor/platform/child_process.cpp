/*
 * Runs one program through QProcess and tells its end once. A normal end and a failed start arrive
 * by different QProcess signals, but both lead to Ended(), where ended_ lets only the first
 * through. Cancel() asks politely and arms the kill_ timer, which Ended() stops.
 */
#include "editor/platform/child_process.h"

#include <QProcess>
#include <QTimer>

namespace zph {

QtChildProcess::QtChildProcess(QString program, QStringList arguments, QString folder)
    : program_(std::move(program)), arguments_(std::move(arguments)), folder_(std::move(folder)),
      process_(new QProcess(this)), kill_(new QTimer(this)) {
  process_->setWorkingDirectory(folder_);
  process_->setStandardInputFile(QProcess::nullDevice());
  process_->setStandardOutputFile(QProcess::nullDevice());
  kill_->setSingleShot(true);
  connect(kill_, &QTimer::timeout, process_, &QProcess::kill);
  connect(process_, &QProcess::readyReadStandardError, this,
          [this] { emit errorOutput(process_->readAllStandardError()); });
  // Queued: the end is never told from inside Start().
  connect(process_, &QProcess::finished, this, [this] { Ended(); }, Qt::QueuedConnection);
  connect(
      process_, &QProcess::errorOccurred, this,
      [this](QProcess::ProcessError error) {
        // After a crash QProcess emits finished as well, but after a failed start it does not, so
        // only that error ends the child here.
        if (error == QProcess::FailedToStart) Ended();
      },
      Qt::QueuedConnection);
}

QtChildProcess::~QtChildProcess() {
  // Cut off first, so that the kill and wait below call nothing in an object being destroyed.
  process_->disconnect(this);
  if (process_->state() == QProcess::NotRunning) return;
  process_->kill();
  process_->waitForFinished(kGraceMsec);
}

void QtChildProcess::Start() {
  started_ = true;
  process_->start(program_, arguments_);
}

void QtChildProcess::Cancel() {
  if (!Running()) return;
  process_->terminate();
  kill_->start(kGraceMsec);
}

bool QtChildProcess::Running() const { return started_ && !ended_; }

void QtChildProcess::Ended() {
  if (ended_) return;
  ended_ = true;
  kill_->stop();
  // Error output not yet delivered goes out before finished.
  const QByteArray rest = process_->readAllStandardError();
  if (!rest.isEmpty()) emit errorOutput(rest);
  ProcessResult result;
  result.started = process_->error() != QProcess::FailedToStart;
  if (result.started) {
    result.crashed = process_->exitStatus() == QProcess::CrashExit;
    result.exitCode = process_->exitCode();  // the signal's number when it crashed
  }
  emit finished(result);
}

}  // namespace zph
