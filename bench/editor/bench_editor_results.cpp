// A large job's results reaching the window: a corridor job of receptors x
// links x runs is run once by the real model (outside the timing); then each
// iteration presses Run in the real window with a stand-in that hands back
// that run's report and results file at once, so the time measured is the
// window's own from the model's end: the run folder cleared, the results file
// indexed, the map drawn with its values, the table filled and the report
// window opened on the report. The memory the program holds afterwards is
// reported as the counter "rss_MB" ("rss_before_MB" with the job open,
// before the first run).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>

#include "bench/deck_generator.h"
#include "editor/app/file_commands.h"
#include "editor/app/results_controller.h"
#include "editor/app/run_commands.h"
#include "editor/app/zph_commands.h"
#include "editor/dialogs/report_window.h"
#include "editor/job/job_model.h"
#include "editor/map/map_picture.h"
#include "editor/platform/scripted_platform.h"
#include "editor/window/main_window.h"

namespace {

using namespace zph;

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
    status.ignore(1 << 20, '\n');
  }
  return 0;
}

struct RunOfAJob {
  explicit RunOfAJob(const benchmark::State& state) {
    const kestrel::bench::CorridorShape shape{int(state.range(0)), int(state.range(1)), int(state.range(2)), 1, 5};
    deck = dir.filePath("corridor.dat");
    QFile f(deck);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray::fromStdString(kestrel::bench::CorridorDeck(shape)));
    f.close();
    // The real model's report and results of this deck, made once.
    QProcess model;
    model.start(QStringLiteral(KESTREL_EXE), {deck, "--large", "-o", dir.filePath("report.out"), "--results",
                                             dir.filePath("results.json")});
    model.waitForFinished(-1);
    QFile::copy(QStringLiteral(KESTREL_EXE), QDir(platform.ProgramFolder()).filePath("Kestrel"));
    // The stand-in: the model's files appear in the run folder as it ends.
    const QString report = dir.filePath("report.out"), results = dir.filePath("results.json");
    platform.ScriptProcesses([report, results](const StartedProcess& p) {
      QFile::copy(report, QDir(p.folder).filePath("KS$.OUT"));
      QFile::copy(results, QDir(p.folder).filePath("KS$.JSON"));
      return ProcessResult{true, 0, false};
    });
    window = std::make_unique<MainWindow>(platform, job);
    commands = std::make_unique<ZphCommands>(*window);
    window->resize(1100, 760);
    window->show();
    platform.AnswerDialog(deck);
    commands->files().SelectFile();
    window->ShowPage(5);
    QApplication::processEvents();
  }
  ~RunOfAJob() {
    commands.reset();
    window.reset();
  }

  // Run pressed; back when the results are on the map and in the table and
  // the report window shows the report's first pages.
  bool RunAndShow() {
    QTest::mouseClick(window->cmdRun(), Qt::LeftButton);
    if (!QTest::qWaitFor([this] { return !commands->run().Running(); }, 600000)) return false;
    if (platform.viewedFiles.empty() || !commands->results().Current().Has()) return false;
    ReportWindow* report = commands->viewer().Open(platform.viewedFiles.back());
    platform.viewedFiles.clear();
    window->picMap()->repaint();
    QApplication::processEvents();
    const bool shown = report && commands->results().model().rowCount() > 0 && window->picMap()->Overlay();
    if (report) report->close();
    return shown;
  }

  QTemporaryDir dir;
  QString deck;
  ScriptedPlatform platform;
  JobModel job;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<ZphCommands> commands;
};

void BM_LargeRunResultsShown(benchmark::State& state) {
  RunOfAJob run(state);
  state.counters["rss_before_MB"] = ResidentMegabytes();
  for (auto _ : state)
    if (!run.RunAndShow()) {
      state.SkipWithError("the run's results did not reach the window");
      break;
    }
  state.counters["rss_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_LargeRunResultsShown)
    ->Args({20, 20, 24})
    ->Args({1000, 1000, 24})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
