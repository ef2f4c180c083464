// The main window's fixed texts and grid layouts, as a fresh window shows
// them: menu items in order with their separators, tab captions and tips,
// the captions and tips of the Job Parameters page, and every column of the
// four grids (header, width, reset text, tint, alignment).
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "editor/grid/grid_control.h"
#include "editor/window/main_window_layout.h"
#include "window_test_support.h"

namespace zph::testing {
namespace {

// The caption a control shows, whatever kind of control it is.
QString CaptionOf(const QWidget* w) {
  // The four classes do not derive from one another, so at most one cast succeeds and their order
  // is free. QAbstractButton covers push buttons and radio buttons alike. A widget of another kind
  // gets a marker text instead of an empty one, so an expected "" cannot match it by accident.
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return QStringLiteral("<no caption>");
}

// Each menu is flattened into one list of texts with "-" for a separator, so a single comparison
// catches a missing, extra or moved item as well as a misplaced separator.
TEST(WindowLayoutTest, MenusHoldTheirItemsInOrder) {
  MainWindowHarness h;
  const std::vector<std::pair<QString, QStringList>> menus = {
      {"&File", {"&New", "&Open", "-", "&Save", "Save &As", "Recent &Files", "-", "&Run", "-", "E&xit"}},
      {"&Edit", {"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste"}},
      {"&View",
       {"&Job Parameters", "&Link Geometry", "Link &Activity", "Run &Conditions", "&Receptor Positions", "-",
        "&Next Page", "&Previous Page"}},
      {"&Help",
       {"&Job Parameters", "&Link Geometry", "Link &Activity", "Run &Conditions", "&Receptor Positions", "-",
        "Help on This &Page", "-", "&About"}},
  };
  const QList<QAction*> bar = h.w().menuBar()->actions();
  // The loop below uses the menu bar's index on the expected table too. Without this stop, a
  // surplus menu would read past the end of the table.
  ASSERT_EQ(bar.size(), int(menus.size()));
  for (int m = 0; m < bar.size(); ++m) {
    EXPECT_EQ(bar[m]->text(), menus[m].first);
    QStringList items;
    for (QAction* a : bar[m]->menu()->actions()) {
      items << (a->isSeparator() ? QStringLiteral("-") : a->text());
      // The page choices and the page help topics have no keys; Edit, the
      // page steps and the help on this page have theirs.
      if ((m == 2 && !a->text().contains("Page")) || (m == 3 && a->text() != "Help on This &Page")) {
        // shortcuts() is the whole list of keys, so a second key on an item would be caught as
        // well. In the View menu the separators pass through here too, their text being empty.
        EXPECT_TRUE(a->shortcuts().isEmpty()) << a->text().toStdString();
      }
    }
    EXPECT_EQ(items, menus[m].second) << menus[m].first.toStdString();
  }
}

TEST(WindowLayoutTest, TabsAndPagesCarryTheirCaptionsAndTips) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  const char* tabs[][2] = {
      {"Job Parameters", "General Information About This Job"},
      {"Link Geometry", "Description of Roadway Layout"},
      {"Link Activity", "Traffic Volume and Emission Factor Data"},
      {"Run Conditions", "Meteorological and Pollutant Data"},
      {"Receptor Positions", "Location of Pollutant Receptors and Map"},
  };
  // Tab indexes count from 0 while the pages in fraMain count from 1: tab 0 belongs to page 1, tab
  // 4 to page 5.
  ASSERT_EQ(w.tabMain()->count(), 5);
  for (int t = 0; t < 5; ++t) {
    EXPECT_EQ(w.tabMain()->tabText(t), tabs[t][0]);
    EXPECT_EQ(w.tabMain()->tabToolTip(t), tabs[t][1]);
  }

  // Controls with an accessor: caption after the reset, and tip.
  struct Named {
    QWidget* control;
    const char* caption;
    // An empty string demands that the control has no tip; it does not leave the tip unchecked.
    const char* tip;
  };
  // The values are those of a job just reset, so texts that name a unit read metres and the counts
  // read zero. A changed default of the job needs its change here as well.
  const Named named[] = {
      {w.cmdSelect(), "Select File", "Click here to open an existing file"},
      {w.txtJobTitle(), "", "A description for this job.  Must be 40 characters or less"},
      {w.optCO(), "CO", ""},
      {w.optNO2(), "NO2", ""},
      {w.optInertGas(), "Inert Gas", ""},
      {w.optParticulate(), "Particulate", ""},
      {w.txtPollutantName(), "Carbon Monoxide", "Must be 30 characters or less."},
      {w.txtMolecularWt(), "28.0", ""},
      {w.lblSettlingVel(), "Settling Velocity (cm/s):", ""},
      {w.lblDepositionVel(), "Deposition Velocity (cm/s):", ""},
      {w.txtSettlingVel(), "0.0", ""},
      {w.txtDepositionVel(), "0.0", ""},
      {w.optMeters(), "Meters", "Selects meters as the units used for input parameters"},
      {w.optFeet(), "Feet", "Selects feet as the units used for input parameters"},
      {w.optOther(), "Other - To Meters Scale Factor:", ""},
      {w.txtScaleFactor(), "1.0", ""},
      {w.lblAltitude(), "Altitude Above Sea Level (m):", "Altitude used in the conversion from mass to volumetric conc."},
      {w.txtAltitude(), "0.0", "Altitude above sea level"},
      {w.lblNumLinks(), "Number of Links = 0", "Select Link Geometry tab to add/remove"},
      {w.lblNumReceptors(), "Number of Receptors = 0", "Select Receptor Positions tab to add/remove"},
      {w.lblNumRuns(), "Averaging Interval = 1 hour", "Standard Run = 1, Multi-Run = 8"},
      {w.optStandard(), "Standard", "Pollutant concentration is predicted for a one hour period"},
      {w.optMultiRun(), "Multi-Run", "Predicted pollutant concentration is averaged over an eight hour period"},
      {w.optWorstCase(), "Worst-Case Wind Angle",
       "Single hour run using wind angle producing highest predicted pollutant conc. for each receptor"},
      {w.optHybrid(), "Multi-Run/Worst-Case Hybrid",
       "Eight hour run using wind angle producing highest predicted pollutant conc. for each receptor, each "
       "hour, yielding avg. worst-case conc."},
      {w.optRural(), "Rural", "Default rural aerodynamic roughness coefficient"},
      {w.optSuburban(), "Suburban", "Default suburban aerodynamic roughness coefficient"},
      {w.optCBD(), "Central Business District", "Default CBD aerodynamic roughness coefficient"},
      {w.optOtherRoughness(), "Other (cm):", "Manually specify an aerodynamic roughness coefficient"},
      {w.txtRoughness(), "100.0", "Suggested range is from 3 to 400 cm.  15% of average canopy height"},
      {w.cmdSave(), "Save File", "Click here to save this file to disk"},
      {w.cmdRun(), "Run", "Click here to run this job"},
      {w.cmdExit(), "Exit", "Click here to exit the program"},
      {w.txtUnitsL(), "Units:  Meters", ""},
      {w.txtUnitsR(), "Units:  Meters", ""},
      {w.lblZoomTip(), "Left-drag to zoom.  Right-click to unzoom.", ""},
  };
  for (const Named& n : named) {
    // Stops the test at a missing control, because the tip is read through this pointer two lines
    // on.
    ASSERT_NE(n.control, nullptr) << n.caption;
    EXPECT_EQ(CaptionOf(n.control), n.caption);
    EXPECT_EQ(n.control->toolTip(), n.tip) << n.caption;
  }

  // Captions without an accessor, found on their page.
  struct Plain {
    // Index for fraMain: 0 is the page with the waiting text, 1 to 5 are the tab pages in tab
    // order.
    int page;
    // Must be the text of a label or the title of a group box, since the search below passes over
    // buttons and line edits.
    const char* caption;
    const char* tip;
  };
  const Plain plain[] = {
      {0, "One moment please...", ""},
      {1, "File Name:", ""},
      {1, "Job Title:", "A description for this job.  Must be 40 characters or less."},
      {1, "Pollutant Type:", ""},
      {1, "Pollutant Name:", ""},
      {1, "Molecular Weight:", ""},
      {1, "Particulate", ""},  // the group; the option of that name is checked above
      {1, "Model Information", ""},
      {1, "Link/Receptor Geometry Units:", "Select the units used for input parameters"},
      {1, "Run Type", ""},
      {1, "Aerodynamic Roughness Coefficient", ""},
      {5, "Receptor List", ""},
      {5, "Map", ""},
      {5, "Link Geometry", ""},
      {5, "and", ""},
  };
  for (const Plain& p : plain) {
    QWidget* found = nullptr;
    // findChildren also goes down into nested widgets, so labels inside group boxes are found.
    // Leaving out buttons makes "Particulate" on page 1 mean the group box and not the option of
    // the same name; leaving out line edits keeps a box's content from passing for a caption.
    // There is no break, so of several matches the last one is checked.
    for (QWidget* candidate : w.fraMain(p.page)->findChildren<QWidget*>())
      if (CaptionOf(candidate) == p.caption && !qobject_cast<QAbstractButton*>(candidate) &&
          !qobject_cast<QLineEdit*>(candidate))
        found = candidate;
    ASSERT_NE(found, nullptr) << p.caption;
    EXPECT_EQ(found->toolTip(), p.tip) << p.caption;
  }

  // Collected into one list so that order and number of the choices are checked together. The
  // first choice, At-Grade, is also what the Link Type column shows in every row after the reset.
  QStringList types;
  for (int i = 0; i < w.cboEditL()->count(); ++i) types << w.cboEditL()->itemText(i);
  EXPECT_EQ(types, (QStringList{"At-Grade", "Depressed", "Fill", "Bridge", "Parking Lot", "Intersection"}));
}

// One column of a grid after the reset: header (null: not checked), width in
// twips (negative: at least that much), the text of every data cell
// (nullptr: not checked), tint.
struct Column {
  // A header given as "" is empty but not null, so it is checked: the corner cell must then be
  // blank.
  QString head;
  int width;
  const char* text;
  // False is a demand too: the cell must have no background colour of its own. For fixed columns
  // the value has no effect.
  bool tinted;
};

// Compares column c of the grid with entry c of the table: the header in row 0, the cells in rows
// firstRow to lastRow, both included. A wrong column count ends this helper only; the calling test
// goes on with its next check.
void ExpectColumns(GridControl* g, const std::vector<Column>& columns, int firstRow, int lastRow) {
  ASSERT_EQ(g->Cols(), int(columns.size()));
  const QColor tint(192, 255, 255);
  for (int c = 0; c < g->Cols(); ++c) {
    const Column& col = columns[c];
    // Adds the grid's name and the column to every failure in this pass of the loop. The checks
    // below would otherwise not say which grid or column they were looking at.
    SCOPED_TRACE(::testing::Message() << g->objectName().toStdString() << " column " << c);
    if (!col.head.isNull()) EXPECT_EQ(g->TextMatrix(0, c), col.head);
    if (col.width < 0) EXPECT_GE(g->ColWidth(c), -col.width);  // at least, wider as its texts need
    else EXPECT_EQ(g->ColWidth(c), col.width);
    for (int r = firstRow; r <= lastRow; ++r) {
      if (col.text) EXPECT_EQ(g->TextMatrix(r, c), col.text) << "row " << r;
      // Fixed columns are left out of the tint check. In the activity grid that means columns 0
      // and 1, in the other three column 0.
      if (c >= g->FixedCols()) {
        // An invalid QColor stands for a cell without a colour of its own, so an untinted cell is
        // recognised by that and not by comparing it with white.
        if (col.tinted) EXPECT_EQ(g->CellBackColor(r, c), tint) << "row " << r;
        else EXPECT_FALSE(g->CellBackColor(r, c).isValid()) << "row " << r;
      }
    }
  }
}

TEST(WindowLayoutTest, GridsAreLaidOutAsTheirTables) {
  MainWindowHarness h;
  MainWindow& w = h.w();

  GridControl* l = w.grdL();
  EXPECT_EQ(l->Rows(), 21);
  EXPECT_EQ(l->FixedRows(), 1);
  EXPECT_EQ(l->FixedCols(), 1);
  // The number and name columns have no expected text because it differs from row to row; the
  // numbers are checked at the end of this test. Rows 1 to 20 are the data rows under the header,
  // which makes the 21 rows above.
  ExpectColumns(l,
                {{"", 320, nullptr, false},
                 {"Link Name", 1200, nullptr, false},
                 {"Link Type", 1200, "At-Grade", true},
                 {"Endpoint 1 Coordinate X1 (m)", 895, "", false},
                 {"Endpoint 1 Coordinate Y1 (m)", 895, "", false},
                 {"Endpoint 2 Coordinate X2 (m)", 895, "", true},
                 {"Endpoint 2 Coordinate Y2 (m)", 895, "", true},
                 {"Link Height (m)", 895, "", false},
                 {"Mixing Zone Width (m)", 995, "", true},
                 {"Canyon/Bluff Mix Left (m)", 1095, "0", false},
                 {"Canyon/Bluff Mix Right (m)", 1095, "0", false},
                 {"Stop Line Distance (m)", 995, "", true},
                 {"Decel. Time (s)", 895, "", true},
                 {"Accel. Time (s)", 895, "", true},
                 {"Approach Speed (mph)", 995, "", true}},
                1, 20);
  EXPECT_TRUE(l->HeaderWordWrap());
  EXPECT_EQ(l->RowHeight(0), 720);
  EXPECT_EQ(l->RowHeight(20), 315);

  GridControl* r = w.grdR();
  // The four data columns share the grid's width less 400 twips, of which the number column takes
  // 320. The division drops the remainder: a width of 6403 would give (6403 - 400) / 4 = 1500. The
  // test has to round in the same way to match.
  const int rw = (MainWindowLayout::kGridRWidth - 400) / 4;
  EXPECT_EQ(r->Rows(), 21);
  ExpectColumns(r, {{"", 320, nullptr, false}, {"Name", rw, nullptr, false}, {"X (m)", rw, "", true},
                    {"Y (m)", rw, "", false}, {"Z (m)", rw, "1.8", true}},
                1, 20);
  EXPECT_FALSE(r->HeaderWordWrap());
  // The twenty data rows share the height left after taking off 340, again rounded down.
  EXPECT_EQ(r->RowHeight(20), (MainWindowLayout::kGridRHeight - 340) / 20);
  EXPECT_EQ(r->TextMatrix(12, 1), "Recpt 12");
  // The mask drops the vertical flags, so a cell that is left-aligned and vertically centred still
  // compares equal to AlignLeft.
  EXPECT_EQ(r->CellAlignment(12, 1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

  // Activity: a standard run shows hour 1 only; even hours are tinted.
  GridControl* a = w.grdA();
  // Starts with the two fixed columns; the loop below appends the hours. The doubled backslash is
  // a single one in the shown header.
  std::vector<Column> activity = {{"", 320, nullptr, false}, {"Link \\ Run: ", 1200, nullptr, false}};
  // Each hour's signal and queue columns follow its traffic, hidden while
  // the job has no intersection link.
  const char* signal[] = {"Vehicles per Cycle",   "Vehicles Queued",            "Volume Past Stop (vph)",
                          "Idle Emiss. (g/min)", "Idle Time at Stop Line (s)", "Idle Time at Queue End (s)"};
  // Every hour adds eight columns: traffic, emission factor and the six signal columns. Hour h
  // therefore starts at column 2 + (h - 1) * 8, which is 2 for hour 1, 10 for hour 2 and 58 for
  // hour 8, and the table ends up with 2 + 24 * 8 = 194 entries.
  for (int hour = 1; hour <= 24; ++hour) {
    // Width 0 hides a column without removing it, so the later hours still have their headers,
    // empty texts and tints checked.
    const int width = hour == 1 ? 1148 : 0;
    activity.push_back({QStringLiteral("Traffic Volume (vph) Hour %1").arg(hour), width, "", hour % 2 == 0});
    activity.push_back({QStringLiteral("Emiss. Factor (g/mi) Hour %1").arg(hour), width, "", hour % 2 == 0});
    for (const char* head : signal)
      activity.push_back({QStringLiteral("%1 Hour %2").arg(QLatin1String(head)).arg(hour), 0, "", hour % 2 == 0});
  }
  EXPECT_EQ(a->Rows(), 21);
  EXPECT_EQ(a->FixedCols(), 2);
  ExpectColumns(a, activity, 1, 20);
  EXPECT_TRUE(a->HeaderWordWrap());
  EXPECT_EQ(a->RowHeight(0), 480);
  EXPECT_EQ(a->RowHeight(20), (MainWindowLayout::kGridAHeight - 480) / 20);
  EXPECT_EQ(a->CellAlignment(0, 1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(a->CellAlignment(0, 2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

  // Run conditions, transposed; one run column shown.
  GridControl* m = w.grdM();
  std::vector<Column> runs = {{"Run: ", -3000, nullptr, false}};
  // Here the column number is the hour itself, column 0 holding the row labels. All 24 hours
  // exist, but only hour 1 has a width.
  for (int hour = 1; hour <= 24; ++hour)
    runs.push_back({QStringLiteral("Hour %1").arg(hour), hour == 1 ? 1100 : 0, nullptr, hour % 2 == 0});
  // One header row, seven conditions in rows 1 to 7, four chemistry rows in 8 to 11, then rows 12
  // to 14.
  EXPECT_EQ(m->Rows(), 15);
  ExpectColumns(m, runs, 1, 7);
  // The chemistry rows show for nitrogen dioxide only, in place of the ambient row.
  EXPECT_EQ(m->RowHeight(7), 315);
  // Height 0 hides a row just as width 0 hides a column.
  for (int q = 8; q <= 11; ++q) EXPECT_EQ(m->RowHeight(q), 0) << q;
  EXPECT_EQ(m->TextMatrix(12, 0), "Run Type Code (1-4, 9)");
  // Code 1 is what a standard run stores as its run type.
  EXPECT_EQ(m->TextMatrix(12, 1), "1");
  EXPECT_EQ(m->TextMatrix(13, 1), "Hour 1");
  EXPECT_FALSE(m->HeaderWordWrap());
  EXPECT_EQ(m->RowHeight(7), 315);
  EXPECT_EQ(m->CellAlignment(0, 0) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  const char* labels[] = {"Wind Speed (m/s)",
                          "Wind Direction (degrees)",
                          "Wind Direction Std. Dev. (degrees)",
                          "Atmospheric Stability Class (1-7)",
                          "Mixing Height (m)",
                          "Ambient Temperature (degrees C)",
                          "Ambient Pollutant Concentration (ppm)"};
  // Row 0 is the header, so the label of row q is entry q - 1.
  for (int q = 1; q <= 7; ++q) {
    EXPECT_EQ(m->TextMatrix(q, 0), labels[q - 1]);
    EXPECT_EQ(m->CellAlignment(q, 0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << q;
  }

  // Row numbers, centred, in column 0 of the other three; headers centred.
  for (GridControl* g : {l, r, a}) {
    // The run conditions grid is not in this list because its column 0 holds labels, not row
    // numbers.
    for (int row = 1; row <= 20; ++row) {
      EXPECT_EQ(g->TextMatrix(row, 0), QString::number(row));
      EXPECT_EQ(g->CellAlignment(row, 0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    // Column 3 stands for the headers of each grid; it lies outside the fixed columns in all
    // three.
    EXPECT_EQ(g->CellAlignment(0, 3) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  }
}

}  // namespace
}  // namespace zph::testing
