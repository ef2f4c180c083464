// What the main window keeps behind its controls: the one block buffer, the
// page of runs in view and the commit handlers of the four grids.
#pragma once

#include <array>
#include <memory>

#include "editor/grid/run_pages.h"
#include "editor/grid/table_handlers.h"
#include "editor/window/main_window.h"

namespace zph {

// Run columns and rows of the Run Conditions grid, in twips.
inline constexpr int kRunHourWidth = 1100;
inline constexpr int kRunRowHeight = 315;

struct MainWindow::Internals {
  BlockCopy block;
  RunPages pages;  // the runs the activity and condition grids show
  std::unique_ptr<LinkTable> links;
  std::unique_ptr<ReceptorTable> receptors;
  std::unique_ptr<ActivityTable> activity;
  std::unique_ptr<RunTable> runs;

  // Builds the handlers over the window's grids and editors.
  void Wire(MainWindow& w);
  TableHandler* HandlerOf(const GridControl* grid) const;
  TableHandler* const* begin() const { return all.data(); }
  TableHandler* const* end() const { return all.data() + all.size(); }
  std::array<TableHandler*, 4> all{};
};

}  // namespace zph
