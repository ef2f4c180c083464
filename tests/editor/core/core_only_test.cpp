// The editor's core on its own: built and linked with Qt Core and Gui only
// (no widget library, no application of widgets), it reads every example
// job, checks it and writes it, as the window would. That this program builds
// is the proof that nothing in the core reaches a widget.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <clocale>

#include "editor/job/job_model.h"
#include "editor/jobfile/job_file_reader.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/platform/scripted_platform.h"

namespace zph {
namespace {

TEST(CoreOnly, EveryExampleJobReadsAndWritesBackTheSameJob) {
  const QStringList decks = QDir(QStringLiteral(EXAMPLES_DIR)).entryList({QStringLiteral("*.dat")}, QDir::Files);
  ASSERT_FALSE(decks.isEmpty());
  QTemporaryDir work;
  for (const QString& name : decks) {
    SCOPED_TRACE(name.toStdString());
    ScriptedPlatform platform;
    JobModel read;
    ASSERT_EQ(ReadFile(QDir(QStringLiteral(EXAMPLES_DIR)).filePath(name), read, platform), ReadOutcome::Completed);
    const QString copy = work.filePath(name);
    ASSERT_TRUE(WriteFile(copy, read, platform));
    JobModel again;
    ASSERT_EQ(ReadFile(copy, again, platform), ReadOutcome::Completed);
    EXPECT_TRUE(again.SameJob(read));
    EXPECT_EQ(JobFileBytes(again), JobFileBytes(read));
    EXPECT_TRUE(platform.boxes.empty());
  }
}

}  // namespace
}  // namespace zph

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
