// A program the editor starts and lets run while the window goes on: the
// event loop delivers its standard error as it is written and its end as one
// signal. No shell reads the program's name or arguments.
//
// Contract in short:
//  - Start() once, after connecting; `finished` follows exactly once, from
//    the event loop (never from inside Start), also when the program cannot
//    be started (result.started false). Running() is true from Start() until
//    `finished` has been sent.
//  - Cancel() asks the program to end (SIGTERM, where the model removes its
//    temporary files) and ends it outright when it has not after a grace
//    time; `finished` still follows.
//  - Standard input reads nothing and standard output is dropped: the run's
//    script redirects both to its files.
//  - Destroying a running child ends the program and waits for it briefly.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;
class QTimer;

namespace zph {

struct ProcessResult {
  bool started = false;
  int exitCode = -1;  // the exit status, or the signal that ended it when crashed
  bool crashed = false;
};

class ChildProcess : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual void Start() = 0;
  virtual void Cancel() = 0;
  virtual bool Running() const = 0;

 signals:
  void errorOutput(const QByteArray& bytes);
  void finished(const ProcessResult& result);
};

// The child on the real system, through QProcess.
class QtChildProcess : public ChildProcess {
  Q_OBJECT
 public:
  QtChildProcess(QString program, QStringList arguments, QString folder);
  ~QtChildProcess() override;

  void Start() override;
  void Cancel() override;
  bool Running() const override;

  static constexpr int kGraceMsec = 3000;

 private:
  void Ended();

  QString program_;
  QStringList arguments_;
  QString folder_;
  QProcess* process_;
  QTimer* kill_;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace zph
