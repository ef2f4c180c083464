// A small window holding the four table grids laid out as the main window
// lays them out, with their editors, labels and handlers over a JobModel and
// a ScriptedPlatform, so grid editing can be driven with real key and mouse
// events without the main window.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

#include "editor/grid/grid_control.h"
#include "editor/grid/grid_editing.h"
#include "editor/grid/table_handlers.h"
#include "editor/job/job_model.h"
#include "editor/platform/scripted_platform.h"

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zph::testing {

// The one application of the test program. It is never destroyed: torn down
// among the exit handlers it would outlive objects Qt frees before it.
inline void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "editor_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// A base that makes sure the application exists before any widget member.
struct ApplicationFirst {
  ApplicationFirst() { EnsureApplication(); }
};

inline const QColor kTint{192, 255, 255};

// Shapes a grid: rows x cols, one fixed row, `fixedCols` fixed columns,
// header texts, column widths (twips) and row numbers in column 0.
inline void Shape(GridControl& g, int rows, int cols, int fixedCols, const QStringList& headers,
                  const std::vector<int>& widths) {
  g.SetRows(rows);
  g.SetCols(cols);
  g.SetFixedRows(1);
  g.SetFixedCols(fixedCols);
  for (int c = 0; c < cols; ++c) {
    g.SetColWidth(c, widths[std::min<std::size_t>(c, widths.size() - 1)]);
    g.SetTextMatrix(0, c, c < headers.size() ? headers[c] : QString());
    g.SetCellAlignment(0, c, Qt::AlignCenter);
  }
  for (int r = 1; r < rows; ++r) {
    g.SetTextMatrix(r, 0, QString::number(r));
    g.SetCellAlignment(r, 0, Qt::AlignCenter);
  }
}

class GridHarness : private ApplicationFirst, public QWidget {
 public:
  GridHarness() {
    resize(1500, 1400);
    grdL = new GridControl(this);
    grdA = new GridControl(this);
    grdR = new GridControl(this);
    grdM = new GridControl(this);
    txtEditL = new QLineEdit(this);
    cboEditL = new QComboBox(this);
    txtEditA = new QLineEdit(this);
    txtEdit = new QLineEdit(this);
    txtEditM = new QLineEdit(this);
    lblNumLinks = new QLabel("Number of Links = 0", this);
    lblNumReceptors = new QLabel("Number of Receptors = 0", this);
    for (QWidget* e : {static_cast<QWidget*>(txtEditL), static_cast<QWidget*>(cboEditL),
                       static_cast<QWidget*>(txtEditA), static_cast<QWidget*>(txtEdit),
                       static_cast<QWidget*>(txtEditM)})
      e->hide();
    FillLinkTypeList(*cboEditL);

    // Links: header 720 high and wrapping, data rows 315.
    grdL->setGeometry(10, 10, 900, 440);
    Shape(*grdL, 21, 11, 1,
          {"", "Link Name", "Link Type", "Endpoint 1 Coordinate X1", "Endpoint 1 Coordinate Y1",
           "Endpoint 2 Coordinate X2", "Endpoint 2 Coordinate Y2", "Link Height",
           "Mixing Zone Width", "Canyon/Bluff Mix Left", "Canyon/Bluff Mix Right"},
          {320, 1200, 1200, 895, 895, 895, 895, 895, 995, 1095, 1095});
    grdL->SetHeaderWordWrap(true);
    grdL->SetRowHeight(0, 720);
    for (int r = 1; r <= 20; ++r) {
      grdL->SetRowHeight(r, 315);
      const QString name = QStringLiteral("Link %1").arg(QChar('A' + r - 1));
      grdL->SetTextMatrix(r, 1, name);
      grdL->SetTextMatrix(r, 2, "At-Grade");
      grdL->SetTextMatrix(r, 9, "0");
      grdL->SetTextMatrix(r, 10, "0");
    }

    // Link activity: two fixed columns, the link names mirrored in column 1.
    grdA->setGeometry(10, 460, 1400, 300);
    QStringList activity{"", "Link \\ Run: "};
    for (int h = 1; h <= 8; ++h)
      activity << QStringLiteral("Traffic Volume (vph) Hour %1").arg(h)
               << QStringLiteral("Emiss. Factor (g/mi) Hour %1").arg(h);
    Shape(*grdA, 21, 18, 2, activity, {320, 1200, 1148});
    for (int r = 1; r <= 20; ++r) grdA->SetTextMatrix(r, 1, grdL->TextMatrix(r, 1));

    // Receptors.
    grdR->setGeometry(10, 770, 500, 400);
    Shape(*grdR, 21, 5, 1, {"", "Name", "X", "Y", "Z"}, {320, 1800});
    for (int r = 1; r <= 20; ++r) {
      grdR->SetTextMatrix(r, 1, QStringLiteral("Recpt %1").arg(r));
      grdR->SetTextMatrix(r, 4, "1.8");
    }

    // Run conditions, transposed: rows are quantities, columns runs.
    grdM->setGeometry(520, 770, 900, 200);
    QStringList hours{"Run: "};
    for (int h = 1; h <= 8; ++h) hours << QStringLiteral("Hour %1").arg(h);
    Shape(*grdM, 8, 9, 1, hours, {3000, 1100});
    const char* labels[] = {"Wind Speed (m/s)", "Wind Direction (degrees)",
                            "Wind Direction Std. Dev. (degrees)", "Atmospheric Stability Class (1-7)",
                            "Mixing Height (m)", "Ambient Temperature (degrees C)",
                            "Ambient Pollutant Concentration (ppm)"};
    const char* defaults[] = {"1", "", "", "7", "1000", "", ""};
    for (int q = 1; q <= 7; ++q) {
      grdM->SetTextMatrix(q, 0, labels[q - 1]);
      grdM->SetCellAlignment(q, 0, Qt::AlignLeft);
      for (int h = 1; h <= 8; ++h) grdM->SetTextMatrix(q, h, defaults[q - 1]);
    }

    TableContext ctx{job, platform, busy, block};
    links = std::make_unique<LinkTable>(ctx, *grdL, *txtEditL, *cboEditL, *lblNumLinks, *grdA,
                                        [this] { ++mapDraws; });
    activityTable = std::make_unique<ActivityTable>(ctx, *grdA, *txtEditA);
    receptors = std::make_unique<ReceptorTable>(ctx, *grdR, *txtEdit, *lblNumReceptors,
                                                [this] { ++mapDraws; });
    runs = std::make_unique<RunTable>(ctx, *grdM, *txtEditM);

    show();
    activateWindow();
    [[maybe_unused]] bool active = QTest::qWaitForWindowActive(this);
  }

  // Keys go where the focus is, as a user's keys do.
  static QWidget* Focus() { return QApplication::focusWidget(); }
  static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(Focus(), key, mods);
  }
  static void Type(const QString& text) {
    for (QChar ch : text) QTest::keyClick(Focus(), ch.toLatin1());
  }

  // A mouse click (or double-click) at a point of the grid, delivered to the
  // part of the grid under it (the data area or a header band).
  static void ClickAt(GridControl& g, QPoint inGrid, bool twice = false) {
    QWidget* target = g.childAt(inGrid);
    if (!target) target = &g;
    const QPoint p = target->mapFrom(&g, inGrid);
    if (twice)
      QTest::mouseDClick(target, Qt::LeftButton, {}, p);
    else
      QTest::mouseClick(target, Qt::LeftButton, {}, p);
  }

  // Scrolls (r, c) into view and clicks it.
  static void Click(GridControl& g, int r, int c) {
    g.scrollTo(g.model()->index(r, c));
    ClickAt(g, CellCentre(g, r, c));
  }

  static QPoint CellCentre(const GridControl& g, int r, int c) { return g.CellRect(r, c).center(); }

  // Types `text` into cell (r, c) and presses Enter to commit it.
  static void Enter(GridControl& g, int r, int c, const QString& text) {
    Click(g, r, c);
    if (text.isEmpty()) {
      Key(Qt::Key_Return);                   // opens on the old text
      Key(Qt::Key_A, Qt::ControlModifier);   // select all
      Key(Qt::Key_Backspace);
    } else {
      Type(text);
    }
    Key(Qt::Key_Return);
  }

  JobModel job;
  ScriptedPlatform platform;
  bool busy = false;
  BlockCopy block;
  int mapDraws = 0;

  GridControl* grdL;
  GridControl* grdA;
  GridControl* grdR;
  GridControl* grdM;
  QLineEdit* txtEditL;
  QComboBox* cboEditL;
  QLineEdit* txtEditA;
  QLineEdit* txtEdit;
  QLineEdit* txtEditM;
  QLabel* lblNumLinks;
  QLabel* lblNumReceptors;
  std::unique_ptr<LinkTable> links;
  std::unique_ptr<ActivityTable> activityTable;
  std::unique_ptr<ReceptorTable> receptors;
  std::unique_ptr<RunTable> runs;
};

}  // namespace zph::testing
