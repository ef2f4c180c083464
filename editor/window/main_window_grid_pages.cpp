// The four grid pages of the main window: Link Geometry, Link Activity and
// Run Conditions with their grids, editors and pagers of runs, and Receptor
// Positions with its grid beside the map. What the cells hold is set by
// Initialize (main_window_reset.cpp); here only the controls are made.
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/grid/grid_control.h"
#include "editor/grid/grid_editing.h"
#include "editor/map/map_picture.h"
#include "editor/window/main_window.h"
#include "editor/window/main_window_layout.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

// The grids' sizes are fixed in twips, so their text needs a small face for
// headers such as "Endpoint 1 Coordinate X1" to fit in 895 twips.
QFont GridFont(const QWidget* like) {
  QFont font = like->font();
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                    QStringLiteral("Helvetica")});
  font.setPointSize(8);
  return font;
}

// A grid that takes the room its page gives it and scrolls what does not
// fit; small enough a minimum that the page fits a small screen.
void Growing(GridControl* grid) {
  grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  grid->setMinimumSize(MainWindowLayout::kGridMinimumWidth, MainWindowLayout::kGridMinimumHeight);
}

// A caption of the map heading, coloured as the map draws what it names.
QLabel* MapCaption(const QString& text, QWidget* parent, const char* colour) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  return label;
}

}  // namespace

// The pager under a run grid: the runs in view and the pages before and
// after, for jobs of more runs than one page shows.
QHBoxLayout* MainWindow::RunPager(QWidget* page, int i, const QString& grid) {
  auto* row = new QHBoxLayout;
  c_.cmdRunsBack[i] = new QToolButton(page);
  c_.cmdRunsBack[i]->setObjectName(QStringLiteral("cmdRunsBack") + grid);
  c_.cmdRunsBack[i]->setArrowType(Qt::LeftArrow);
  c_.cmdRunsBack[i]->setToolTip(QStringLiteral("The runs before these"));
  c_.lblRunPage[i] = new QLabel(page);
  c_.lblRunPage[i]->setObjectName(QStringLiteral("lblRunPage") + grid);
  c_.cmdRunsOn[i] = new QToolButton(page);
  c_.cmdRunsOn[i]->setObjectName(QStringLiteral("cmdRunsOn") + grid);
  c_.cmdRunsOn[i]->setArrowType(Qt::RightArrow);
  c_.cmdRunsOn[i]->setToolTip(QStringLiteral("The runs after these"));
  if (i == 0) row->addStretch();
  row->addWidget(c_.cmdRunsBack[i]);
  row->addWidget(c_.lblRunPage[i]);
  row->addWidget(c_.cmdRunsOn[i]);
  for (QWidget* w : {static_cast<QWidget*>(c_.cmdRunsBack[i]), static_cast<QWidget*>(c_.lblRunPage[i]),
                     static_cast<QWidget*>(c_.cmdRunsOn[i])})
    w->hide();
  return row;
}

void MainWindow::BuildGridPages() {
  // Link Geometry.
  {
    QWidget* page = c_.fraMain[2];
    auto* col = new QVBoxLayout(page);
    c_.txtUnitsL = MainWindowLayout::Label(QStringLiteral("Units:  Meters"), page);
    c_.txtUnitsL->setObjectName(QStringLiteral("txtUnitsL"));
    col->addWidget(c_.txtUnitsL);
    c_.grdL = new GridControl(page);
    c_.grdL->setObjectName(QStringLiteral("grdL"));
    ResetGridL();
    Growing(c_.grdL);
    col->addWidget(c_.grdL, 1);
    c_.txtEditL = MainWindowLayout::Box("txtEditL", QString(), page);
    c_.cboEditL = new QComboBox(page);
    c_.cboEditL->setObjectName(QStringLiteral("cboEditL"));
    FillLinkTypeList(*c_.cboEditL);
  }
  // Link Activity.
  {
    QWidget* page = c_.fraMain[3];
    auto* col = new QVBoxLayout(page);
    c_.grdA = new GridControl(page);
    c_.grdA->setObjectName(QStringLiteral("grdA"));
    Growing(c_.grdA);
    col->addWidget(c_.grdA, 1);
    col->addLayout(RunPager(page, 0, QStringLiteral("A")));
    c_.txtEditA = MainWindowLayout::Box("txtEditA", QString(), page);
  }
  // Run Conditions.
  {
    QWidget* page = c_.fraMain[4];
    auto* col = new QVBoxLayout(page);
    c_.grdM = new GridControl(page);
    c_.grdM->setObjectName(QStringLiteral("grdM"));
    Growing(c_.grdM);
    col->addWidget(c_.grdM, 1);
    // Runs are added after the one the cursor is in, or taken out; the codes
    // in the grid make the groups.
    auto* runButtons = new QHBoxLayout;
    c_.cmdAddRun = new QPushButton(QStringLiteral("Add Run"), page);
    c_.cmdAddRun->setObjectName(QStringLiteral("cmdAddRun"));
    c_.cmdAddRun->setToolTip(QStringLiteral("Adds a run after the selected one; after the last run of a group it joins the group"));
    c_.cmdRemoveRun = new QPushButton(QStringLiteral("Remove Run"), page);
    c_.cmdRemoveRun->setObjectName(QStringLiteral("cmdRemoveRun"));
    c_.cmdRemoveRun->setToolTip(QStringLiteral("Takes the selected run out of the job"));
    runButtons->addWidget(c_.cmdAddRun);
    runButtons->addWidget(c_.cmdRemoveRun);
    runButtons->addStretch();
    runButtons->addLayout(RunPager(page, 1, QStringLiteral("M")));
    col->addLayout(runButtons);
    c_.txtEditM = MainWindowLayout::Box("txtEditM", QString(), page);
  }
  // Receptor Positions: the list on the left, the map on the right.
  {
    QWidget* page = c_.fraMain[5];
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(MainWindowLayout::Label(QStringLiteral("Receptor List"), page));
    c_.grdR = new GridControl(page);
    c_.grdR->setObjectName(QStringLiteral("grdR"));
    Growing(c_.grdR);
    left->addWidget(c_.grdR, 1);
    row->addLayout(left, 1);
    c_.txtEdit = MainWindowLayout::Box("txtEdit", QString(), page);

    auto* right = new QVBoxLayout;
    // The heading doubles as the legend: each part in the colour the map
    // gives what it names.
    auto* heading = new QWidget(page);
    heading->setObjectName(QStringLiteral("fraMapHeading"));
    heading->setAutoFillBackground(true);
    QPalette grey = heading->palette();
    grey.setColor(QPalette::Window, QColor(MapPicture::kBackground));
    heading->setPalette(grey);
    auto* legend = new QHBoxLayout(heading);
    legend->setContentsMargins(6, 2, 6, 2);
    legend->addWidget(MapCaption(QStringLiteral("Receptor Positions"), heading, "rgb(255, 255, 255)"));
    legend->addWidget(MapCaption(QStringLiteral("and"), heading, "rgb(224, 224, 224)"));
    legend->addWidget(MapCaption(QStringLiteral("Link Geometry"), heading, "rgb(255, 255, 0)"));
    legend->addWidget(MapCaption(QStringLiteral("Map"), heading, "rgb(255, 255, 255)"));
    legend->addStretch();
    right->addWidget(heading);
    c_.picMap = new MapPicture(page);
    c_.picMap->setObjectName(QStringLiteral("picMap"));
    c_.picMap->setMinimumSize(MainWindowLayout::kMapMinimum, MainWindowLayout::kMapMinimum);
    c_.picMap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    right->addWidget(c_.picMap, 1);
    auto* below = new QHBoxLayout;
    c_.txtUnitsR = MainWindowLayout::Label(QStringLiteral("Units:  Meters"), page);
    c_.txtUnitsR->setObjectName(QStringLiteral("txtUnitsR"));
    below->addWidget(c_.txtUnitsR);
    below->addStretch();
    right->addLayout(below);
    c_.lblZoomTip = MainWindowLayout::Label(QStringLiteral("Left-drag to zoom.  Right-click to unzoom."), page);
    c_.lblZoomTip->setObjectName(QStringLiteral("lblZoomTip"));
    right->addWidget(c_.lblZoomTip);
    c_.lblCoords = MainWindowLayout::Label(QString(), page);
    c_.lblCoords->setObjectName(QStringLiteral("lblCoords"));
    right->addWidget(c_.lblCoords);
    row->addLayout(right, 1);
  }
  const QFont gridFont = GridFont(c_.grdL);
  for (QWidget* grid : {c_.grdL, c_.grdA, c_.grdM, c_.grdR}) grid->setFont(gridFont);
  for (QWidget* editor : {static_cast<QWidget*>(c_.txtEditL), static_cast<QWidget*>(c_.cboEditL),
                          static_cast<QWidget*>(c_.txtEditA), static_cast<QWidget*>(c_.txtEditM),
                          static_cast<QWidget*>(c_.txtEdit)}) {
    editor->setFont(gridFont);
    editor->hide();
    editor->raise();
  }
}

}  // namespace zph
