// The editor's window with large jobs, as a user meets it: a job file opened
// into the window (read, grids shaped and filled, map drawn), one typed cell
// committed as an undoable step, and a page of runs brought into view.
// Shapes are receptors x links x runs of the corridor deck generator.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "bench/deck_generator.h"
#include "editor/grid/grid_control.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/job_file_reader.h"
#include "editor/platform/scripted_platform.h"
#include "editor/window/main_window.h"

namespace {

using namespace zph;

void Shapes(benchmark::internal::Benchmark* b) {
  b->Args({20, 20, 24})->Args({1000, 200, 96})->Args({10000, 2000, 24})->Args({100, 2000, 48})->Args({100, 20, 8784});
  b->Unit(benchmark::kMillisecond);
}

struct Window {
  explicit Window(const benchmark::State& state) {
    const kestrel::bench::CorridorShape shape{int(state.range(0)), int(state.range(1)), int(state.range(2)), 1, 5};
    deck = dir.filePath("corridor.dat");
    QFile f(deck);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray::fromStdString(kestrel::bench::CorridorDeck(shape)));
    f.close();
    window = std::make_unique<MainWindow>(platform, job);
    window->resize(1100, 760);
    window->show();
    window->Load();
  }
  void Open() {
    JobModel read;
    ReadFile(deck, read, platform);
    window->Initialize();
    job = read;
    window->ReadData();
    QApplication::processEvents();
  }

  QTemporaryDir dir;
  QString deck;
  ScriptedPlatform platform;
  JobModel job;
  std::unique_ptr<MainWindow> window;
};

void BM_OpenJob(benchmark::State& state) {
  Window w(state);
  for (auto _ : state) w.Open();
}
BENCHMARK(BM_OpenJob)->Apply(Shapes);

// A receptor's X typed and committed by Enter: the check, the job, the row
// mark and the undo step with its two snapshots of the whole window.
void BM_TypeOneCell(benchmark::State& state) {
  Window w(state);
  w.Open();
  w.window->ShowPage(5);
  GridControl* g = w.window->grdR();
  int i = 0;
  for (auto _ : state) {
    g->setFocus();
    g->SetRowCol(1, 2);
    QTest::keyClicks(g, QString::number(10 + (i++ % 50)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_TypeOneCell)->Apply(Shapes);

// The next page of runs into view and back again.
void BM_RunPageThereAndBack(benchmark::State& state) {
  Window w(state);
  w.Open();
  w.window->ShowPage(3);
  for (auto _ : state) {
    w.window->ShowRunPage(1);
    w.window->ShowRunPage(0);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_RunPageThereAndBack)->Apply(Shapes);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
