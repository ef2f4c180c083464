// Initialize: the main window and the job back to the empty job, with the
// four grids laid out and filled as a fresh job shows them; and the run-type
// choice, which Initialize ends with.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

#include "editor/grid/grid_control.h"
#include "editor/job/run_groups.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/platform/platform.h"
#include "editor/tables/activity_fields.h"
#include "editor/tables/condition_rows.h"
#include "editor/tables/link_columns.h"
#include "editor/tables/receptor_columns.h"
#include "editor/window/main_window.h"
#include "editor/window/main_window_internals.h"
#include "editor/window/main_window_layout.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

const QColor kTint(192, 255, 255);
constexpr int kRowNumberWidth = 320;

// Row 0 and column 0 of a grid: headers centred, column 0 numbering its rows,
// no complete-row colour left over from an earlier job.
void ResetFrame(GridControl& g) {
  for (int c = 0; c < g.Cols(); ++c) g.SetCellAlignment(0, c, Qt::AlignCenter);
  for (int r = 1; r < g.Rows(); ++r) {
    g.SetTextMatrix(r, 0, QString::number(r));
    g.SetCellAlignment(r, 0, Qt::AlignCenter);
    g.SetCellBackColor(r, 0, QColor());
  }
  g.SetColWidth(0, kRowNumberWidth);
}

// Every data cell of column c gets `text` and, for tinted columns, the tint.
void FillColumn(GridControl& g, int c, const QString& text, bool tinted) {
  for (int r = 1; r < g.Rows(); ++r) {
    g.SetTextMatrix(r, c, text);
    g.SetCellBackColor(r, c, tinted ? kTint : QColor());
  }
}

void Shape(GridControl& g, int rows, int cols, int fixedCols) {
  g.SetRows(rows);
  g.SetCols(cols);
  g.SetFixedRows(1);
  g.SetFixedCols(fixedCols);
}

// An editor left open over a cell would, once emptied, write its empty text
// into the reset grid's first cell at the next commit: the reset closes it.
void CloseEditor(QWidget* editor) {
  if (auto* box = qobject_cast<QLineEdit*>(editor)) box->clear();
  editor->hide();
}

QString LinkLetterName(int r) { return QString::fromStdString(DefaultLinkName(r)); }

}  // namespace

void MainWindow::Initialize() {
  try {
    setWindowTitle(ProgramTitle());
    UpdateCaption();
    platform_.SetCurrentFolder(platform_.ProgramFolder());
    CheckModelFiles();

    c_.fraMain[intCurTab_]->hide();
    intCurTab_ = 1;
    c_.optCancel->setChecked(false);
    job_.unsavedChanges = false;
    blnBusy_ = true;

    job_.Reset();
    job_.SetLarge(false);
    // Nobody has given a value of a new job's runs yet.
    for (int h = 1; h <= job_.RunSlots(); ++h) job_.RunSlot(h).MarkFresh();
    in_->pages = RunPages();
    history_->Clear();

    c_.fraMain[0]->raise();
    c_.fraMain[0]->show();
    platform_.ProcessEvents();

    {
      QSignalBlocker block(c_.tabMain);
      c_.tabMain->setCurrentIndex(0);
    }
    c_.fraMain[1]->hide();

    ResetFields();

    ResetGridR();
    c_.grdR->SetRowCol(1, 1);
    CloseEditor(c_.txtEdit);
    ResetGridL();
    c_.grdL->SetRowCol(1, 1);
    CloseEditor(c_.txtEditL);
    c_.cboEditL->hide();
    ResetGridA();
    c_.grdA->SetRowCol(1, 2);  // column 1 holds the mirrored link names, never edited
    CloseEditor(c_.txtEditA);
    ResetGridM();

    {
      QSignalBlocker block(c_.optStandard);
      c_.optStandard->setChecked(true);
    }
    ApplyRunType(1);
    c_.grdM->SetRowCol(1, 1);
    CloseEditor(c_.txtEditM);

    c_.fraMain[1]->show();
    c_.fraMain[0]->hide();
    c_.fraMain[0]->lower();
    blnBusy_ = false;
    DrawMap();
  } catch (const std::exception& e) {
    ReportException(e);
  }
}

// Step 8: the Job Parameters fields of an empty job. Options are chosen with
// their signals blocked and their effects applied here, so a reset never
// runs the user-choice handlers (no units dialog, no repeated run type).
void MainWindow::ResetFields() {
  c_.txtControlFile->clear();
  c_.txtJobTitle->clear();
  {
    QSignalBlocker block(c_.optWorstCase);
    c_.optWorstCase->setChecked(true);  // replaced by the standard run below
  }
  {
    QSignalBlocker block(c_.optSuburban);
    c_.optSuburban->setChecked(true);
  }
  c_.txtRoughness->setText(QStringLiteral("100.0"));
  c_.txtRoughness->setEnabled(false);
  c_.optCancel->setChecked(true);
  {
    QSignalBlocker block(c_.optMeters);
    c_.optMeters->setChecked(true);
  }
  c_.optCancel->setChecked(false);
  ShowUnitTexts(QStringLiteral("m"), QStringLiteral("Meters"));
  c_.txtScaleFactor->setText(QStringLiteral("1.0"));
  c_.txtScaleFactor->setEnabled(false);
  c_.txtAltitude->setText(QStringLiteral("0.0"));
  c_.lblNumLinks->setText(QStringLiteral("Number of Links = 0"));
  c_.lblNumReceptors->setText(QStringLiteral("Number of Receptors = 0"));
  c_.lblNumRuns->setText(RunCountCaption(job_));
  ShowPollutant();  // carbon monoxide, its name and weight, in the reset's own texts
  c_.txtMolecularWt->setText(QStringLiteral("28.0"));
  c_.txtSettlingVel->setText(QStringLiteral("0.0"));
  c_.txtDepositionVel->setText(QStringLiteral("0.0"));
}

void MainWindow::ShowUnitTexts(const QString& unit, const QString& unitName) {
  c_.lblAltitude->setText(QStringLiteral("Altitude Above Sea Level (%1):").arg(unit));
  c_.txtUnitsL->setText(QStringLiteral("Units:  ") + unitName);
  c_.txtUnitsR->setText(QStringLiteral("Units:  ") + unitName);
  ShowLengthHeaders(unit);
}

void MainWindow::ShowLengthHeaders(const QString& unit) {
  lengthUnit_ = unit;
  if (c_.grdL)
    for (int c = 1; c < kLinkCols; ++c)
      if (const LinkColumn& column = LinkColumnAt(c); column.length != Length::None)
        c_.grdL->SetTextMatrix(0, c, HeaderInUnit(column.header, column.length, unit));
  if (c_.grdR)
    for (int c = 1; c < kReceptorCols; ++c)
      if (const ReceptorColumn& column = ReceptorColumnAt(c); column.length != Length::None)
        c_.grdR->SetTextMatrix(0, c, HeaderInUnit(column.header, column.length, unit));
}

void MainWindow::ResetGridR() {
  GridControl& g = *c_.grdR;
  Shape(g, 1 + job_.ReceptorSlots(), kReceptorCols, 1);
  ResetFrame(g);
  for (int c = 1; c < kReceptorCols; ++c) {
    const ReceptorColumn& column = ReceptorColumnAt(c);
    g.SetTextMatrix(0, c, QString::fromLatin1(column.header));
    g.SetColWidth(c, column.width);
    if (c != kReceptorNameCol) FillColumn(g, c, QString::fromLatin1(column.blank), column.tinted);
  }
  const int height = (MainWindowLayout::kGridRHeight - 340) / 20;
  for (int r = 1; r < g.Rows(); ++r) {
    g.SetRowHeight(r, height);
    g.SetTextMatrix(r, kReceptorNameCol, QString::fromStdString(DefaultReceptorName(r)));
    g.SetCellAlignment(r, kReceptorNameCol, Qt::AlignLeft | Qt::AlignVCenter);
  }
  ShowLengthHeaders(lengthUnit_);
}

void MainWindow::ResetGridL() {
  GridControl& g = *c_.grdL;
  Shape(g, 1 + job_.LinkSlots(), kLinkCols, 1);
  ResetFrame(g);
  g.SetHeaderWordWrap(true);
  g.SetRowHeight(0, 720);
  for (int r = 1; r < g.Rows(); ++r) g.SetRowHeight(r, 315);
  for (int c = 1; c < kLinkCols; ++c) {
    const LinkColumn& column = LinkColumnAt(c);
    g.SetTextMatrix(0, c, QString::fromLatin1(column.header));
    g.SetColWidth(c, column.width);
    FillColumn(g, c, QString::fromLatin1(column.blank), column.tinted);
  }
  for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, kLinkNameCol, LinkLetterName(r));
  ShowLengthHeaders(lengthUnit_);
}

void MainWindow::ResetGridA() {
  GridControl& g = *c_.grdA;
  Shape(g, 1 + job_.LinkSlots(), activity::Col(kRunsPerPage + 1, 0), 2);
  ResetFrame(g);
  g.SetHeaderWordWrap(true);
  g.SetRowHeight(0, 480);
  const int height = (MainWindowLayout::kGridAHeight - 480) / 20;
  for (int r = 1; r < g.Rows(); ++r) g.SetRowHeight(r, height);
  g.SetTextMatrix(0, 1, QStringLiteral("Link \\ Run: "));
  g.SetCellAlignment(0, 1, Qt::AlignRight | Qt::AlignVCenter);
  g.SetColWidth(1, 1200);
  for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 1, LinkLetterName(r));
  for (int h = 1; h <= kRunsPerPage; ++h) {
    const bool tinted = h % 2 == 0;
    for (int f = 0; f < activity::kFieldsPerRun; ++f) {
      const int c = activity::Col(h, f);
      g.SetColWidth(c, activity::Field(f).width);
      FillColumn(g, c, QString(), tinted);
    }
  }
  ShowRunHeaders();
}

void MainWindow::ResetGridM() {
  GridControl& g = *c_.grdM;
  Shape(g, run_row::kCount, 1 + kRunsPerPage, 1);
  ResetFrame(g);
  // The labels show whole, a particulate job's longer ones too.
  int labels = 3000;
  for (int q = 1; q < run_row::kCount; ++q) {
    const ConditionRow& row = run_row::At(q);
    for (const char* label : {row.label, row.particulateLabel})
      if (label) labels = std::max(labels, g.TextTwips(QString::fromLatin1(label)));
  }
  g.SetColWidth(0, labels);
  g.SetTextMatrix(0, 0, QStringLiteral("Run: "));
  g.SetCellAlignment(0, 0, Qt::AlignRight | Qt::AlignVCenter);
  for (int q = 1; q < run_row::kCount; ++q) {
    g.SetRowHeight(q, kRunRowHeight);
    g.SetTextMatrix(q, 0, QString::fromLatin1(run_row::At(q).label));
    g.SetCellAlignment(q, 0, Qt::AlignLeft | Qt::AlignVCenter);
  }
  // A value row's default shows in grey until the user takes it.
  for (int q = 1; q <= run_row::kValues; ++q) g.SetRowPlaceholder(q, QString::fromLatin1(run_row::At(q).blank));
  for (int h = 1; h <= kRunsPerPage; ++h) {
    g.SetColWidth(h, kRunHourWidth);
    for (int q = 1; q < run_row::kCount; ++q) {
      g.SetTextMatrix(q, h, q <= run_row::kValues ? QString() : QString::fromLatin1(run_row::At(q).blank));
      g.SetCellBackColor(q, h, h % 2 == 0 ? kTint : QColor());
    }
  }
  ShowRunHeaders();
  ShowRunLabels();
}

void MainWindow::ApplyRunType(int rtyp) {
  if (rtyp < 1 || rtyp > 4) return;
  const bool multi = rtyp == 2 || rtyp == 4;
  job_.unsavedChanges = true;
  // A job of one run becomes a group of eight; a job of several runs
  // becomes one group of them all.
  if (multi) {
    if (job_.NRUNS <= 1) job_.NRUNS = kGroupRunsOfChoice;
    for (int h = 1; h < job_.NRUNS; ++h) job_.RunSlot(h).RTYP = static_cast<std::int16_t>(rtyp);
    job_.RunSlot(job_.NRUNS).RTYP = 9;
  } else {
    job_.NRUNS = 1;
    job_.RunSlot(1).RTYP = static_cast<std::int16_t>(rtyp);
  }
  ShowRunPage(std::min(in_->pages.Page(), RunPages::Count(job_.RunsInUse()) - 1));
  ShowRunColumns();
  RefreshRunMarks();
}

// Rows complete for one run may not be for eight, and the reverse; each
// grid's cursor stays where it was.
void MainWindow::RefreshRunMarks() {
  for (TableHandler* table : {static_cast<TableHandler*>(in_->activity.get()),
                              static_cast<TableHandler*>(in_->runs.get())}) {
    GridControl& g = table->grid();
    const int row = g.Row();
    const int col = g.Col();
    table->MarkAllRows();
    g.SetRowCol(row, col);
  }
}

void MainWindow::Internals::Wire(MainWindow& w) {
  const TableContext context{w.job_, w.platform_, w.blnBusy_, block, w.history_.get(), &pages};
  auto draw = [&w] { w.DrawMap(); };
  links = std::make_unique<LinkTable>(context, *w.c_.grdL, *w.c_.txtEditL, *w.c_.cboEditL, *w.c_.lblNumLinks,
                                      *w.c_.grdA, draw, [&w] { return w.intCurTab_ == 2; });
  receptors = std::make_unique<ReceptorTable>(context, *w.c_.grdR, *w.c_.txtEdit, *w.c_.lblNumReceptors, draw);
  activity = std::make_unique<ActivityTable>(context, *w.c_.grdA, *w.c_.txtEditA);
  runs = std::make_unique<RunTable>(context, *w.c_.grdM, *w.c_.txtEditM);
  links->OnTypeChanged([&w] { w.ShowRunColumns(); });
  runs->OnCodesChanged([&w] { w.ShowRunLabels(); });
  all = {links.get(), receptors.get(), activity.get(), runs.get()};
}

TableHandler* MainWindow::Internals::HandlerOf(const GridControl* grid) const {
  for (TableHandler* t : {static_cast<TableHandler*>(links.get()), static_cast<TableHandler*>(receptors.get()),
                          static_cast<TableHandler*>(activity.get()), static_cast<TableHandler*>(runs.get())})
    if (t && &t->grid() == grid) return t;
  return nullptr;
}

}  // namespace zph
