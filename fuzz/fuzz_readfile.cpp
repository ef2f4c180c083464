// Fuzz target: the editor's job file reader on any bytes. Every file, however
// broken, must be read to an outcome without a crash; the questions the
// reader asks are answered OK or Cancel by the bits of the first byte. What
// was read must then survive the writer: writing the job, reading that file
// back and writing again gives the same bytes, so a job opened from a damaged
// file can still be saved and reopened.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "editor/job/job_model.h"
#include "editor/jobfile/job_file_reader.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/platform/scripted_platform.h"

namespace {

struct Environment {
  Environment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_readfile";
    static char* argv[] = {name, nullptr};
    app = new QCoreApplication(argc, argv);
    if (!folder.isValid()) std::abort();
    path = folder.filePath(QStringLiteral("job.dat"));
  }
  QCoreApplication* app;
  QTemporaryDir folder;
  QString path;
};

Environment& Env() {
  static Environment* env = new Environment;
  return *env;
}

void Store(const QString& path, const char* data, std::size_t size) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  if (file.write(data, static_cast<qint64>(size)) != static_cast<qint64>(size)) std::abort();
}

void CheckCounts(const zph::JobModel& job) {
  if (job.NRECP < 0 || job.NRECP > job.ReceptorSlots()) std::abort();
  if (job.NLINK < 0 || job.NLINK > job.LinkSlots()) std::abort();
  if (job.NRUNS < 0 || job.NRUNS > job.RunSlots()) std::abort();
}

[[noreturn]] void Fail(const char* what, const QByteArray& a, const QByteArray& b) {
  std::fprintf(stderr, "%s:\n", what);
  std::fwrite(a.constData(), 1, static_cast<std::size_t>(a.size()), stderr);
  std::fprintf(stderr, "\n---\n");
  std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), stderr);
  std::fprintf(stderr, "\n");
  std::abort();
}

// Stores the bytes and reads them into `job`; a file the writer wrote must
// read to the end without an error.
void Reread(const QByteArray& bytes, const QString& path, zph::JobModel& job) {
  Store(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
  zph::ScriptedPlatform platform;
  if (zph::ReadFile(path, job, platform) != zph::ReadOutcome::Completed) {
    QByteArray shown;
    for (const auto& box : platform.boxes) shown += box.text.toLatin1() + '\n';
    Fail("the written job does not read back", bytes, shown);
  }
  CheckCounts(job);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Environment& env = Env();
  Store(env.path, reinterpret_cast<const char*>(data), size);

  zph::ScriptedPlatform platform;
  const unsigned answers = size > 0 ? data[0] : 0;
  for (int q = 0; q < 8; ++q)
    platform.AnswerBox((answers >> q) & 1 ? zph::MsgResult::Cancel : zph::MsgResult::OK);
  zph::JobModel job;
  zph::ReadFile(env.path, job, platform);
  CheckCounts(job);

  // Written and read back (every question answered OK) twice. The first save
  // may still change the job: a scale other than metres or feet is written
  // with one decimal, and 0.3 reads back as feet; a small negative value is
  // written -0.0 and reads back as 0. From then on the file must not change.
  const QByteArray first = zph::JobFileBytes(job);
  zph::JobModel second;
  Reread(first, env.path, second);
  const QByteArray settled = zph::JobFileBytes(second);
  zph::JobModel third;
  Reread(settled, env.path, third);
  if (zph::JobFileBytes(third) != settled) Fail("written again differently", settled, zph::JobFileBytes(third));
  return 0;
}
