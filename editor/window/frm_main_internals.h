// What the main window keeps behind its controls: the one block buffer and
// the commit handlers of the four grids.
#pragma once

#include <array>
#include <memory>

#include "editor/grid/table_handlers.h"
#include "editor/window/frm_main.h"

namespace zph {

struct FrmMain::Internals {
  BlockCopy block;
  std::unique_ptr<LinkTable> links;
  std::unique_ptr<ReceptorTable> receptors;
  std::unique_ptr<ActivityTable> activity;
  std::unique_ptr<RunTable> runs;

  // Builds the handlers over the window's grids and editors.
  void Wire(FrmMain& w);
  TableHandler* HandlerOf(const GridControl* grid) const;
  TableHandler* const* begin() const { return all.data(); }
  TableHandler* const* end() const { return all.data() + all.size(); }
  std::array<TableHandler*, 4> all{};
};

}  // namespace zph
