// Jobs and files shared by the job, job file and check tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <string>

#include <QEventLoop>

#include "editor/job/job_model.h"
#include "editor/platform/child_process.h"
#include "editor/platform/platform.h"

namespace zph::testing {

// One receptor at (30, 0, 1.8), one at-grade link from (0, -50) to (0, 50)
// with a 10 m mixing zone, one standard run: 1000 veh/h at 10 g/mi, wind
// from 270 degrees at 1 m/s, class 7, mixing height 1000, sigma 5, ambient
// 0, 10 degrees Celsius; in metres.
inline JobModel SampleJob() {
  JobModel job;
  job.JOB.Set("Sample job");
  job.NRECP = 1;
  ReceptorRecord& r = job.Receptor(1);
  r.XR = 30;
  r.YR = 0;
  r.ZR = 1.8f;
  r.InUse = true;
  job.NLINK = 1;
  LinkRecord& l = job.Link(1);
  l.YL1 = -50;
  l.YL2 = 50;
  l.WL = 10;
  l.InUse = true;
  RunRecord& h = job.RunSlot(1);
  h.RTYP = 1;
  h.VPHL[0] = 1000;
  h.EFL[0] = 10;
  h.BRG = 270;
  h.U = 1;
  h.CLAS = 7;
  h.MIXH = 1000;
  h.SIGTH = 5;
  h.AMB = 0;
  h.TEMP = 10;
  return job;
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  return f.write(bytes) == bytes.size();
}

// Lines joined with CR LF after each.
inline QByteArray Deck(std::initializer_list<const char*> lines) {
  QByteArray out;
  for (const char* line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// The model run on a deck file, as the report it prints.
struct KestrelRun {
  int exitCode = -1;
  QByteArray report;
};

inline KestrelRun RunKestrel(const QString& deck, const QStringList& options = {}) {
  QProcess process;
  process.setStandardInputFile(deck);
  process.start(QStringLiteral(KESTREL_EXE), options);
  KestrelRun run;
  if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.report = process.readAllStandardOutput();
  return run;
}

// The error box of a file that could not be saved, as a user reads it.
inline QString CannotSave(const QString& path, const QString& reason) {
  const QFileInfo file(path);
  return QStringLiteral("Cannot save ") + file.fileName() + QStringLiteral(" in the folder ") +
         QDir::toNativeSeparators(file.absolutePath()) + QStringLiteral(": ") + reason + QStringLiteral(".");
}

// A child of `platform` started in `folder` and waited for in an event loop
// of its own; its standard error into `err` when given.
inline ProcessResult RunChildToEnd(Platform& platform, const QString& program, const QStringList& arguments,
                                   const QString& folder, QByteArray* err = nullptr) {
  std::unique_ptr<ChildProcess> child = platform.StartChild(program, arguments, folder);
  ProcessResult result;
  QEventLoop loop;
  QObject::connect(child.get(), &ChildProcess::errorOutput, [err](const QByteArray& b) {
    if (err) *err += b;
  });
  QObject::connect(child.get(), &ChildProcess::finished, [&](const ProcessResult& r) {
    result = r;
    loop.quit();
  });
  child->Start();
  loop.exec();
  return result;
}

}  // namespace zph::testing
