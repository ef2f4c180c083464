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
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/platform/platform.h"
#include "editor/window/frm_main.h"
#include "editor/window/frm_main_internals.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

const QColor kTint(192, 255, 255);
constexpr int kRowNumberWidth = 320;
constexpr int kActivityHourWidth = 1148;
constexpr int kRunHourWidth = 1100;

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
    // An invalid QColor, not a skipped call, for untinted columns: it replaces whatever colour the
    // cell had from the earlier job.
    g.SetCellBackColor(r, c, tinted ? kTint : QColor());
  }
}

// Both counts include the fixed cells: 21 rows are the header and 20 data rows.
void Shape(GridControl& g, int rows, int cols, int fixedCols) {
  g.SetRows(rows);
  g.SetCols(cols);
  g.SetFixedRows(1);
  g.SetFixedCols(fixedCols);
}

// An editor left open over a cell would, once emptied, write its empty text
// into the reset grid's first cell at the next commit: the reset closes it.
void CloseEditor(QWidget* editor) {
  // Only a line edit has text to clear here; any other kind of editor is just hidden.
  if (auto* box = qobject_cast<QLineEdit*>(editor)) box->clear();
  editor->hide();
}

// r is the 1-based grid row: row 1 gives "Link A" and row 20 gives "Link T". Rows past 26 would
// run beyond the letters.
QString LinkLetterName(int r) { return QStringLiteral("Link ") + QChar(u'A' + (r - 1)); }

}  // namespace

// Rebuilds everything behind frame 0, which covers the pages meanwhile. The job is emptied first
// because the fields and the run-type step read it, then come the fields, the four grids, the run
// type and last the map.
void FrmMain::Initialize() {
  try {
    setWindowTitle(ProgramTitle());
    platform_.SetCurrentFolder(platform_.ProgramFolder());
    CheckModelFiles();

    // Must come before intCurTab_ is overwritten, since that index is the one record used here of
    // which page was showing.
    fraMain_[intCurTab_]->hide();
    intCurTab_ = 1;
    optCancel_->setChecked(false);
    job_.blnDataChanged = false;
    // Raised until the rebuild is done. The grid handlers are given this same flag through the
    // TableContext that Wire builds.
    blnBusy_ = true;

    job_.Reset();
    // The undo steps belong to the job just emptied, so they go with it.
    history_->Clear();

    fraMain_[0]->raise();
    fraMain_[0]->show();
    platform_.ProcessEvents();

    {
      // Tab index 0 is page 1. Its signal is blocked because the frames are shown and hidden by
      // hand in this method.
      QSignalBlocker block(tabMain_);
      tabMain_->setCurrentIndex(0);
    }
    fraMain_[1]->hide();

    ResetFields();

    ResetGridR();
    grdR_->SetRowCol(1, 1);
    CloseEditor(txtEdit_);
    ResetGridL();
    grdL_->SetRowCol(1, 1);
    CloseEditor(txtEditL_);
    cboEditL_->hide();
    ResetGridA();
    grdA_->SetRowCol(1, 2);  // column 1 holds the mirrored link names, never edited
    CloseEditor(txtEditA_);
    ResetGridM();

    {
      QSignalBlocker block(optStandard_);
      optStandard_->setChecked(true);
    }
    // Called directly because the button's signal is blocked. It must follow ResetGridA and
    // ResetGridM, which give every run column its full width; this call then hides the columns of
    // all runs but the first.
    ApplyRunType(1);
    grdM_->SetRowCol(1, 1);
    CloseEditor(txtEditM_);

    // Page 1 is shown before the cover goes, and the cover is lowered again to undo the raise
    // above. The busy flag drops before the map is drawn.
    fraMain_[1]->show();
    fraMain_[0]->hide();
    fraMain_[0]->lower();
    blnBusy_ = false;
    DrawMap();
  } catch (const std::exception& e) {
    ReportException(e);
  }
}

// Step 8: the Job Parameters fields of an empty job. Options are chosen with
// their signals blocked and their effects applied here, so a reset never
// runs the user-choice handlers (no units dialog, no repeated run type).
void FrmMain::ResetFields() {
  txtControlFile_->clear();
  txtJobTitle_->clear();
  {
    QSignalBlocker block(optWorstCase_);
    optWorstCase_->setChecked(true);  // replaced by the standard run below
  }
  {
    QSignalBlocker block(optSuburban_);
    optSuburban_->setChecked(true);
  }
  txtRoughness_->setText(QStringLiteral("100.0"));
  txtRoughness_->setEnabled(false);
  optCancel_->setChecked(true);
  {
    // Blocks optMeters_ alone. If another unit button was checked, it still sends toggled(false),
    // which UnitsController ignores.
    QSignalBlocker block(optMeters_);
    optMeters_->setChecked(true);
  }
  optCancel_->setChecked(false);
  ShowUnitTexts(QStringLiteral("Altitude Above Sea Level (m):"), QStringLiteral("Units:  Meters"));
  txtScaleFactor_->setText(QStringLiteral("1.0"));
  txtScaleFactor_->setEnabled(false);
  txtAltitude_->setText(QStringLiteral("0.0"));
  lblNumLinks_->setText(QStringLiteral("Number of Links = 0"));
  lblNumReceptors_->setText(QStringLiteral("Number of Receptors = 0"));
  // Relies on job_ having been reset already; ShowRunColumns writes this caption again once the
  // run type is applied.
  lblNumRuns_->setText(RunCountCaption(job_.NRUNS));
}

void FrmMain::ShowUnitTexts(const QString& altitudeLabel, const QString& unitsCaption) {
  lblAltitude_->setText(altitudeLabel);
  txtUnitsL_->setText(unitsCaption);
  txtUnitsR_->setText(unitsCaption);
}

// Runs 1..NRUNS have their columns; the others keep their values, hidden.
void FrmMain::ShowRunColumns() {
  // The clamp keeps at least one run visible and never goes past the last slot, while the caption
  // shows NRUNS unclamped.
  const int runs = std::clamp<int>(job_.NRUNS, 1, kRunSlots);
  lblNumRuns_->setText(RunCountCaption(job_.NRUNS));
  for (int h = 1; h <= kRunSlots; ++h) {
    // Run h owns activity columns 2h and 2h + 1, so run 3 has columns 6 and 7, but the single
    // column h of the conditions grid. Width 0 hides a column and leaves its texts in place.
    grdA_->SetColWidth(2 * h, h <= runs ? kActivityHourWidth : 0);
    grdA_->SetColWidth(2 * h + 1, h <= runs ? kActivityHourWidth : 0);
    grdM_->SetColWidth(h, h <= runs ? kRunHourWidth : 0);
  }
}

// A count below 1 gets the caption with nothing after the equals sign; 1 gives "1 hour" and 8
// gives "8 hours".
QString FrmMain::RunCountCaption(int nruns) {
  if (nruns == 1) return QStringLiteral("Averaging Interval = 1 hour");
  if (nruns >= 2) return QStringLiteral("Averaging Interval = %1 hours").arg(nruns);
  return QStringLiteral("Averaging Interval = ");
}

void FrmMain::ResetGridR() {
  GridControl& g = *grdR_;
  Shape(g, 21, 5, 1);
  ResetFrame(g);
  // The 400 twips held back cover the row-number column of 320 and leave 80 spare. At a grid width
  // of 4200 each column gets (4200 - 400) / 4 = 950.
  const int width = (g.WidthTwips() - 400) / 4;
  const char* heads[] = {"", "Name", "X", "Y", "Z"};
  for (int c = 1; c <= 4; ++c) {
    g.SetTextMatrix(0, c, QString::fromLatin1(heads[c]));
    g.SetColWidth(c, width);
  }
  // Shares the height below the header among 20 rows, rounded down: a grid 6600 high gives (6600 -
  // 340) / 20 = 313.
  const int height = (g.HeightTwips() - 340) / 20;
  for (int r = 1; r <= 20; ++r) {
    g.SetRowHeight(r, height);
    g.SetTextMatrix(r, 1, QStringLiteral("Recpt %1").arg(r));
    g.SetCellAlignment(r, 1, Qt::AlignLeft | Qt::AlignVCenter);
  }
  FillColumn(g, 2, QString(), true);
  FillColumn(g, 3, QString(), false);
  // The default height in metres, the unit ResetFields has just chosen. Only the cell text is set
  // here; the job's ZR is not written.
  FillColumn(g, 4, QStringLiteral("1.8"), true);
}

void FrmMain::ResetGridL() {
  GridControl& g = *grdL_;
  Shape(g, 21, 11, 1);
  ResetFrame(g);
  g.SetHeaderWordWrap(true);
  g.SetRowHeight(0, 720);
  for (int r = 1; r <= 20; ++r) g.SetRowHeight(r, 315);
  struct Column {
    const char* head;
    int width;
    const char* text;
    bool tinted;
  };
  // Indexed by grid column. Entry 0 is a placeholder that the loop below skips, so that
  // kColumns[c] needs no offset.
  static const Column kColumns[] = {
      {"", kRowNumberWidth, "", false},
      {"Link Name", 1200, "", false},
      {"Link Type", 1200, "At-Grade", true},
      {"Endpoint 1 Coordinate X1", 895, "", false},
      {"Endpoint 1 Coordinate Y1", 895, "", false},
      {"Endpoint 2 Coordinate X2", 895, "", true},
      {"Endpoint 2 Coordinate Y2", 895, "", true},
      {"Link Height", 895, "", false},
      {"Mixing Zone Width", 995, "", true},
      {"Canyon/Bluff Mix Left", 1095, "0", false},
      {"Canyon/Bluff Mix Right", 1095, "0", false},
  };
  for (int c = 1; c <= 10; ++c) {
    g.SetTextMatrix(0, c, QString::fromLatin1(kColumns[c].head));
    g.SetColWidth(c, kColumns[c].width);
    FillColumn(g, c, QString::fromLatin1(kColumns[c].text), kColumns[c].tinted);
  }
  // Must follow the loop above, whose FillColumn blanks column 1 along with the others.
  for (int r = 1; r <= 20; ++r) g.SetTextMatrix(r, 1, LinkLetterName(r));
}

void FrmMain::ResetGridA() {
  GridControl& g = *grdA_;
  // Two fixed columns, the row number and the link name, then a volume and emission factor pair
  // for each run.
  Shape(g, 21, 2 + 2 * kRunSlots, 2);
  ResetFrame(g);
  g.SetHeaderWordWrap(true);
  g.SetRowHeight(0, 480);
  // A grid 7380 high gives (7380 - 480) / 20 = 345 for each row.
  const int height = (g.HeightTwips() - 480) / 20;
  for (int r = 1; r <= 20; ++r) g.SetRowHeight(r, height);
  g.SetTextMatrix(0, 1, QStringLiteral("Link \\ Run: "));
  g.SetCellAlignment(0, 1, Qt::AlignRight | Qt::AlignVCenter);
  g.SetColWidth(1, 1200);
  // The same names as ResetGridL gives, made by the same function, so row r stands for the same
  // link in both grids.
  for (int r = 1; r <= 20; ++r) g.SetTextMatrix(r, 1, LinkLetterName(r));
  for (int h = 1; h <= kRunSlots; ++h) {
    // Tinted by run and not by column, so the two columns of one hour share a colour and
    // neighbouring hours differ.
    const bool tinted = h % 2 == 0;
    g.SetTextMatrix(0, 2 * h, QStringLiteral("Traffic Volume (vph) Hour %1").arg(h));
    g.SetTextMatrix(0, 2 * h + 1, QStringLiteral("Emiss. Factor (g/mi) Hour %1").arg(h));
    for (int c : {2 * h, 2 * h + 1}) {
      g.SetColWidth(c, kActivityHourWidth);
      FillColumn(g, c, QString(), tinted);
    }
  }
}

// Here the runs are the columns and each row is one quantity, so defaults go in row by row and
// FillColumn, which puts one text in a whole column, does not fit.
void FrmMain::ResetGridM() {
  GridControl& g = *grdM_;
  Shape(g, 8, 1 + kRunSlots, 1);
  ResetFrame(g);
  static const char* kLabels[] = {"Run: ",
                                  "Wind Speed (m/s)",
                                  "Wind Direction (degrees)",
                                  "Wind Direction Std. Dev. (degrees)",
                                  "Atmospheric Stability Class (1-7)",
                                  "Mixing Height (m)",
                                  "Ambient Temperature (degrees C)",
                                  "Ambient Pollutant Concentration (ppm)"};
  // Runs parallel to kLabels: entry r belongs to grid row r, and entry 0 is unused because row 0
  // holds the hour headers. A new row needs an entry in both lists, and the row count and loops
  // raised to match.
  static const char* kDefaults[] = {"", "1", "", "", "7", "1000", "", ""};
  // Comes after ResetFrame, which made column 0 narrow and numbered it; the width and the labels
  // set here replace both.
  g.SetColWidth(0, 3000);
  g.SetTextMatrix(0, 0, QString::fromLatin1(kLabels[0]));
  g.SetCellAlignment(0, 0, Qt::AlignRight | Qt::AlignVCenter);
  for (int r = 1; r <= 7; ++r) {
    g.SetRowHeight(r, 315);
    g.SetTextMatrix(r, 0, QString::fromLatin1(kLabels[r]));
    g.SetCellAlignment(r, 0, Qt::AlignLeft | Qt::AlignVCenter);
  }
  for (int h = 1; h <= kRunSlots; ++h) {
    g.SetTextMatrix(0, h, QStringLiteral("Hour %1").arg(h));
    g.SetColWidth(h, kRunHourWidth);
    for (int r = 1; r <= 7; ++r) {
      g.SetTextMatrix(r, h, QString::fromLatin1(kDefaults[r]));
      g.SetCellBackColor(r, h, h % 2 == 0 ? kTint : QColor());
    }
  }
}

// Types 2 and 4 make a group of runs, 1 and 3 a single run; a number outside 1 to 4 changes
// nothing. Precondition: Wire has run, since the handlers are used below without a null check.
void FrmMain::ApplyRunType(int rtyp) {
  if (rtyp < 1 || rtyp > 4) return;
  const bool multi = rtyp == 2 || rtyp == 4;
  job_.blnDataChanged = true;
  job_.NRUNS = multi ? kGroupRunsOfChoice : 1;
  if (multi) {
    // All slots of the group but the last carry the chosen type, and the last carries 9. For type
    // 2 and a group of eight, slots 1 to 7 get 2 and slot 8 gets 9.
    for (int h = 1; h < kGroupRunsOfChoice; ++h) job_.RunSlot(h).RTYP = static_cast<std::int16_t>(rtyp);
    job_.RunSlot(kGroupRunsOfChoice).RTYP = 9;
  } else {
    job_.RunSlot(1).RTYP = static_cast<std::int16_t>(rtyp);
  }
  // Reads NRUNS, so it must come after the assignment above.
  ShowRunColumns();

  // Rows complete for one run may not be for eight, and the reverse.
  for (TableHandler* table : {static_cast<TableHandler*>(in_->activity.get()),
                              static_cast<TableHandler*>(in_->runs.get())}) {
    GridControl& g = table->grid();
    // The cursor is noted before the marking and put back after it, so the user's cell stays
    // current whatever MarkAllRows does to it.
    const int row = g.Row();
    const int col = g.Col();
    table->MarkAllRows();
    g.SetRowCol(row, col);
  }
}

// Precondition: the grids, editors and labels exist, as they are dereferenced here, and history_
// is set, as its pointer is copied into the context. The callbacks hold a reference to the window,
// so the handlers must not outlive it.
void FrmMain::Internals::Wire(FrmMain& w) {
  const TableContext context{w.job_, w.platform_, w.blnBusy_, block, w.history_.get()};
  auto draw = [&w] { w.DrawMap(); };
  links = std::make_unique<LinkTable>(context, *w.grdL_, *w.txtEditL_, *w.cboEditL_, *w.lblNumLinks_,
                                      *w.grdA_, draw, [&w] { return w.intCurTab_ == 2; });
  receptors = std::make_unique<ReceptorTable>(context, *w.grdR_, *w.txtEdit_, *w.lblNumReceptors_, draw);
  activity = std::make_unique<ActivityTable>(context, *w.grdA_, *w.txtEditA_);
  runs = std::make_unique<RunTable>(context, *w.grdM_, *w.txtEditM_);
  // Borrowed pointers; the unique_ptr members own the handlers. Replacing a handler means
  // refilling this array, or loops over begin and end would reach a destroyed one.
  all = {links.get(), receptors.get(), activity.get(), runs.get()};
}

// Compares grids by address. The null test on t lets this be called before Wire, when it returns
// nullptr, as it does for a grid none of the four handlers has.
TableHandler* FrmMain::Internals::HandlerOf(const GridControl* grid) const {
  for (TableHandler* t : {static_cast<TableHandler*>(links.get()), static_cast<TableHandler*>(receptors.get()),
                          static_cast<TableHandler*>(activity.get()), static_cast<TableHandler*>(runs.get())})
    if (t && &t->grid() == grid) return t;
  return nullptr;
}

}  // namespace zph
