// The editor's grids at the sizes of large jobs: how long the window takes to
// shape and fill a grid, to take the snapshot an undo step keeps, and to move
// the cursor, for the classic 20 rows and for thousands.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

#include <memory>

#include "editor/grid/grid_control.h"

namespace {

using zph::GridControl;

// Rows and columns, fixed ones included: the activity grid of 24 runs (194
// columns) for 20 and 2,000 links, the receptor grid for 10,000 receptors,
// and the activity grid of a year of hourly runs (2 + 8 x 8,784 columns).
void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({21, 194})->Args({2001, 194})->Args({10001, 5})->Args({21, 70274})->Unit(benchmark::kMillisecond);
}

std::unique_ptr<GridControl> ShapedGrid(int rows, int cols) {
  auto g = std::make_unique<GridControl>();
  g->resize(900, 600);
  g->show();
  g->SetRows(rows);
  g->SetCols(cols);
  return g;
}

void Fill(GridControl& g) {
  for (int r = 1; r < g.Rows(); ++r)
    for (int c = 1; c < g.Cols(); ++c) g.SetTextMatrix(r, c, QString::number(r + c));
}

void BM_ShapeAndFill(benchmark::State& state) {
  for (auto _ : state) {
    auto g = ShapedGrid(int(state.range(0)), int(state.range(1)));
    Fill(*g);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ShapeAndFill)->Apply(Sizes);

// What one undo step takes of a grid, twice per step (before and after).
void BM_Snapshot(benchmark::State& state) {
  auto g = ShapedGrid(int(state.range(0)), int(state.range(1)));
  Fill(*g);
  for (auto _ : state) {
    GridControl::Texts texts = g->AllTexts();
    benchmark::DoNotOptimize(texts);
  }
}
BENCHMARK(BM_Snapshot)->Apply(Sizes);

// Undoing one edit: the snapshot taken before it put back.
void BM_Restore(benchmark::State& state) {
  auto g = ShapedGrid(int(state.range(0)), int(state.range(1)));
  Fill(*g);
  const GridControl::Texts before = g->AllTexts();
  for (auto _ : state) {
    g->SetTextMatrix(1, 1, QStringLiteral("edited"));
    g->SetAllTexts(before);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_Restore)->Apply(Sizes);

// A one-run job in the year-long activity grid: the window hides every run
// column but the first run's eight, column by column, and shows them again.
void BM_HideRunColumns(benchmark::State& state) {
  auto g = ShapedGrid(21, 70274);
  for (auto _ : state) {
    for (int c = 10; c < g->Cols(); ++c) g->SetColWidth(c, 0);
    QApplication::processEvents();
    for (int c = 10; c < g->Cols(); ++c) g->SetColWidth(c, 1100);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_HideRunColumns)->Unit(benchmark::kMillisecond);

// A hundred Down keys and a hundred Right keys, painted.
void BM_CursorKeys(benchmark::State& state) {
  auto g = ShapedGrid(int(state.range(0)), int(state.range(1)));
  Fill(*g);
  for (auto _ : state) {
    g->SetRowCol(1, 1);
    for (int i = 0; i < 100; ++i) g->SendKeyDown(40, 0);
    for (int i = 0; i < 100; ++i) g->SendKeyDown(39, 0);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_CursorKeys)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
