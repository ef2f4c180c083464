// The window's side of undo: what a step keeps beyond the job (the texts of
// the four grids, which may hold entries not yet stored, and their row
// marks), how a step is shown again, and the Edit menu's Undo and Redo.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QComboBox>
#include <QLineEdit>

#include <array>
#include <vector>

#include "editor/grid/grid_control.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/platform/platform.h"
#include "editor/window/main_window.h"
#include "editor/window/main_window_internals.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

struct GridView {
  GridControl::Texts texts;   // every cell, shared with the grid until either changes
  std::vector<QColor> marks;  // column 0's colour of each row below the header rows
  bool operator==(const GridView&) const = default;
};

struct WindowView {
  std::array<GridView, 4> grids;  // grdL, grdA, grdM, grdR
  RunPages pages;                 // the page of runs in view, those kept
  int tab = 1;                    // where the step was made; not compared
  bool operator==(const WindowView& o) const { return grids == o.grids && pages == o.pages; }
};

GridView TakeGrid(const GridControl& g) {
  GridView v;
  v.texts = g.AllTexts();
  for (int r = g.FixedRows(); r < g.Rows(); ++r) v.marks.push_back(g.CellBackColor(r, 0));
  return v;
}

// A grid whose shape changed since (its slots) takes what still fits; its
// header rows stay as they are.
void PutGrid(GridControl& g, const GridView& v) {
  const int fixed = g.FixedRows();
  GridControl::Texts texts = g.AllTexts();
  for (int r = fixed; r < std::min<int>(g.Rows(), v.texts.size()); ++r) {
    const QStringList& row = v.texts[r];
    const int cols = std::min<int>(g.Cols(), row.size());
    if (cols == row.size() && cols == texts[r].size()) {
      texts[r] = row;
    } else {
      for (int c = 0; c < cols; ++c) texts[r][c] = row[c];
    }
  }
  g.SetAllTexts(texts);
  for (int r = fixed; r < g.Rows() && std::size_t(r - fixed) < v.marks.size(); ++r)
    g.SetCellBackColor(r, 0, v.marks[std::size_t(r - fixed)]);
}

}  // namespace

void MainWindow::CommitOpenEdit() {
  for (TableHandler* table : *in_) {
    if (!table) continue;
    GridControl& grid = table->grid();
    if (grid.isVisible() && (table->editor().isVisible() || (&grid == c_.grdL && c_.cboEditL->isVisible())))
      table->Commit();
  }
}

void MainWindow::ChooseLargeJob(bool large) {
  if (blnBusy_ || large == job_.Large()) return;
  CommitOpenEdit();
  JobModel probe = job_;
  if (!probe.SetLarge(large)) {
    platform_.MsgBox(QStringLiteral("This job has receptors, links or runs beyond the %1 receptors, "
                                    "%2 links and %3 runs a classic job holds. It stays a large job.")
                         .arg(kClassicLimits.receptors)
                         .arg(kClassicLimits.links)
                         .arg(kClassicLimits.runs),
                     ProgramTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    QSignalBlocker block(c_.chkLargeJob);
    c_.chkLargeJob->setChecked(true);
    return;
  }
  GridControl* const grids[] = {c_.grdL, c_.grdA, c_.grdM, c_.grdR};
  history_->Apply(large ? QStringLiteral("Large Job") : QStringLiteral("Classic Job"), [&](JobModel& job) {
    std::array<GridView, 4> views;
    for (int i = 0; i < 4; ++i) views[i] = TakeGrid(*grids[i]);
    job.SetLarge(large);
    const bool wasBusy = blnBusy_;
    blnBusy_ = true;
    ReadData();  // grids of the new slot counts
    for (int i = 0; i < 4; ++i) PutGrid(*grids[i], views[i]);
    blnBusy_ = wasBusy;
  });
}

void MainWindow::WireHistory() {
  GridControl* const grids[] = {c_.grdL, c_.grdA, c_.grdM, c_.grdR};
  history_->SetView(
      [this, grids] {
        WindowView view;
        for (int i = 0; i < 4; ++i) view.grids[i] = TakeGrid(*grids[i]);
        view.pages = in_->pages;
        view.tab = intCurTab_;
        return std::any(view);
      },
      [this, grids](const std::any& any) {
        const auto* view = std::any_cast<WindowView>(&any);
        // An edit left open belongs to the state being left: drop it.
        for (QWidget* editor : {static_cast<QWidget*>(c_.txtEdit), static_cast<QWidget*>(c_.txtEditL),
                                static_cast<QWidget*>(c_.txtEditA), static_cast<QWidget*>(c_.txtEditM),
                                static_cast<QWidget*>(c_.cboEditL)})
          editor->hide();
        const bool wasBusy = blnBusy_;
        blnBusy_ = true;
        in_->pages.SetPage(view ? view->pages.Page() : 0);
        ReadData();
        if (view) {
          for (int i = 0; i < 4; ++i) PutGrid(*grids[i], view->grids[i]);
          in_->pages = view->pages;
        }
        ShowRunHeaders();
        ShowRunColumns();
        blnBusy_ = wasBusy;
        DrawMap();
        if (view && view->tab != intCurTab_) ShowPage(view->tab);
      },
      [](const std::any& a, const std::any& b) {
        const auto* va = std::any_cast<WindowView>(&a);
        const auto* vb = std::any_cast<WindowView>(&b);
        return va && vb && *va == *vb;
      });

  auto refreshActions = [this] {
    c_.mnuEUndo->setEnabled(history_->CanUndo());
    c_.mnuERedo->setEnabled(history_->CanRedo());
    const QString undo = history_->UndoText(), redo = history_->RedoText();
    c_.mnuEUndo->setText(undo.isEmpty() ? QStringLiteral("&Undo") : QStringLiteral("&Undo %1").arg(undo));
    c_.mnuERedo->setText(redo.isEmpty() ? QStringLiteral("&Redo") : QStringLiteral("&Redo %1").arg(redo));
  };
  connect(history_.get(), &JobHistory::changed, this, refreshActions);
  refreshActions();
  connect(c_.mnuEUndo, &QAction::triggered, this, [this] {
    CommitOpenEdit();
    history_->Undo();
  });
  connect(c_.mnuERedo, &QAction::triggered, this, [this] {
    CommitOpenEdit();
    history_->Redo();
  });
}

}  // namespace zph
