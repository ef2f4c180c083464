// Construction of the main window's controls: menus, the Job Parameters page
// and the four grid pages with their editors. What the cells hold is set by
// Initialize (main_window_reset.cpp); here only the controls and their fixed
// captions are made.
#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/grid/grid_control.h"
#include "editor/grid/grid_editing.h"
#include "editor/map/map_picture.h"
#include "editor/window/main_window.h"
#include "editor/window/main_window_layout.h"
#include "editor/window/image_label.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

QLabel* Label(const QString& text, QWidget* parent, const QString& tip = QString()) {
  auto* label = new QLabel(text, parent);
  if (!tip.isEmpty()) label->setToolTip(tip);
  return label;
}

QRadioButton* Option(const char* name, const QString& text, QWidget* parent,
                     const QString& tip = QString()) {
  auto* option = new QRadioButton(text, parent);
  option->setObjectName(QString::fromLatin1(name));
  // As wide as its caption: a click beside the text chooses nothing.
  option->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (!tip.isEmpty()) option->setToolTip(tip);
  return option;
}

TextBox* Box(const char* name, const QString& text, QWidget* parent,
             const QString& tip = QString()) {
  auto* box = new TextBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  if (!tip.isEmpty()) box->setToolTip(tip);
  return box;
}

QPushButton* Button(const char* name, const QString& text, QWidget* parent, const QString& tip) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(tip);
  return button;
}

// The picture of the Job Parameters page: a road seen from above with a
// plume drifting off it towards a receptor.
QPixmap RoadPicture() {
  QPixmap pix(96, 96);
  pix.fill(QColor(128, 128, 128));
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 58, 96, 20), QColor(64, 64, 64));
  p.setPen(QPen(QColor(255, 255, 0), 2, Qt::DashLine));
  p.drawLine(QPointF(0, 68), QPointF(96, 68));
  QPainterPath plume;
  plume.moveTo(20, 64);
  plume.cubicTo(40, 40, 60, 40, 84, 16);
  plume.cubicTo(70, 44, 50, 56, 20, 64);
  p.fillPath(plume, QColor(200, 230, 255, 170));
  p.fillRect(QRectF(78, 10, 10, 10), QColor(255, 255, 255));
  p.setPen(QColor(255, 255, 255));
  p.drawText(QRectF(0, 80, 96, 16), Qt::AlignCenter, QStringLiteral("KESTREL"));
  return pix;
}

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

QAction* MainWindowLayout::Item(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnuFile"));
  mnuFNew_ = MainWindowLayout::Item(file, "mnuFNew", QStringLiteral("&New"));
  mnuFOpen_ = MainWindowLayout::Item(file, "mnuFOpen", QStringLiteral("&Open"));
  file->addSeparator();
  mnuFSave_ = MainWindowLayout::Item(file, "mnuFSave", QStringLiteral("&Save"));
  mnuFSaveAs_ = MainWindowLayout::Item(file, "mnuFSaveAs", QStringLiteral("Save &As"));
  mnuFRecent_ = file->addMenu(QStringLiteral("Recent &Files"));
  mnuFRecent_->setObjectName(QStringLiteral("mnuFRecent"));
  file->addSeparator();
  mnuFRun_ = MainWindowLayout::Item(file, "mnuFRun", QStringLiteral("&Run"));
  file->addSeparator();
  mnuFExit_ = MainWindowLayout::Item(file, "mnuFExit", QStringLiteral("E&xit"));
  // The desktop's own keys for the file commands, on every desktop; F5 runs.
  mnuFNew_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  mnuFOpen_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuFSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuFSaveAs_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  mnuFRun_->setShortcut(QKeySequence(Qt::Key_F5));
  mnuFExit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  mnuEUndo_ = MainWindowLayout::Item(edit, "mnuEUndo", QStringLiteral("&Undo"));
  mnuEUndo_->setShortcuts(QKeySequence::Undo);
  mnuERedo_ = MainWindowLayout::Item(edit, "mnuERedo", QStringLiteral("&Redo"));
  // Both the Windows and the other desktops' redo keys, on every desktop.
  mnuERedo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  edit->addSeparator();
  mnuECut_ = MainWindowLayout::Item(edit, "mnuECut", QStringLiteral("Cu&t"));
  mnuECut_->setShortcut(QKeySequence::Cut);
  mnuECopy_ = MainWindowLayout::Item(edit, "mnuECopy", QStringLiteral("&Copy"));
  mnuECopy_->setShortcut(QKeySequence::Copy);
  mnuEPaste_ = MainWindowLayout::Item(edit, "mnuEPaste", QStringLiteral("&Paste"));
  mnuEPaste_->setShortcut(QKeySequence::Paste);

  QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
  view->setObjectName(QStringLiteral("mnuView"));
  mnuEJobParameters_ = MainWindowLayout::Item(view, "mnuEJobParameters", QStringLiteral("&Job Parameters"));
  mnuELinkGeometry_ = MainWindowLayout::Item(view, "mnuELinkGeometry", QStringLiteral("&Link Geometry"));
  mnuELinkActivity_ = MainWindowLayout::Item(view, "mnuELinkActivity", QStringLiteral("Link &Activity"));
  mnuEMetData_ = MainWindowLayout::Item(view, "mnuEMetData", QStringLiteral("Run &Conditions"));
  mnuEReceptorPositions_ =
      MainWindowLayout::Item(view, "mnuEReceptorPositions", QStringLiteral("&Receptor Positions"));
  view->addSeparator();
  mnuVNextPage_ = MainWindowLayout::Item(view, "mnuVNextPage", QStringLiteral("&Next Page"));
  mnuVNextPage_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)});
  mnuVPreviousPage_ = MainWindowLayout::Item(view, "mnuVPreviousPage", QStringLiteral("&Previous Page"));
  mnuVPreviousPage_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageUp)});

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  mnuHJobParameters_ = MainWindowLayout::Item(help, "mnuHJobParameters", QStringLiteral("&Job Parameters"));
  mnuHLinkGeometry_ = MainWindowLayout::Item(help, "mnuHLinkGeometry", QStringLiteral("&Link Geometry"));
  mnuHLinkActivity_ = MainWindowLayout::Item(help, "mnuHLinkActivity", QStringLiteral("Link &Activity"));
  mnuHRunConditions_ = MainWindowLayout::Item(help, "mnuHRunConditions", QStringLiteral("Run &Conditions"));
  mnuHReceptorPositions_ =
      MainWindowLayout::Item(help, "mnuHReceptorPositions", QStringLiteral("&Receptor Positions"));
  help->addSeparator();
  mnuHThisPage_ = MainWindowLayout::Item(help, "mnuHThisPage", QStringLiteral("Help on This &Page"));
  mnuHThisPage_->setShortcut(QKeySequence(Qt::Key_F1));
  connect(mnuHThisPage_, &QAction::triggered, this, [this] {
    if (onHelpKey) onHelpKey(intCurTab_);
  });
  help->addSeparator();
  mnuHAbout_ = MainWindowLayout::Item(help, "mnuHAbout", QStringLiteral("&About"));
}

void MainWindow::BuildPage1(QWidget* page) {
  auto* grid = new QGridLayout(page);

  // File name, title, pollutant.
  auto* top = new QGridLayout;
  top->addWidget(Label(QStringLiteral("File Name:"), page), 0, 0);
  txtControlFile_ = Box("txtControlFile", QString(), page);
  top->addWidget(txtControlFile_, 0, 1, 1, 4);
  cmdSelect_ = Button("cmdSelect", QStringLiteral("Select File"), page,
                      QStringLiteral("Click here to open an existing file"));
  top->addWidget(cmdSelect_, 0, 5);
  top->addWidget(Label(QStringLiteral("Job Title:"), page,
                       QStringLiteral("A description for this job.  Must be 40 characters or less.")),
                 1, 0);
  txtJobTitle_ = Box("txtJobTitle", QString(), page,
                     QStringLiteral("A description for this job.  Must be 40 characters or less"));
  top->addWidget(txtJobTitle_, 1, 1, 1, 5);

  auto* pollutant = new QWidget(page);  // its own parent: one exclusive group
  auto* pollutantRow = new QHBoxLayout(pollutant);
  pollutantRow->setContentsMargins(0, 0, 0, 0);
  optCO_ = Option("optCO", QStringLiteral("CO"), pollutant);
  optNO2_ = Option("optNO2", QStringLiteral("NO2"), pollutant);
  optInertGas_ = Option("optInertGas", QStringLiteral("Inert Gas"), pollutant);
  optParticulate_ = Option("optParticulate", QStringLiteral("Particulate"), pollutant);
  for (QRadioButton* o : {optCO_, optNO2_, optInertGas_, optParticulate_}) pollutantRow->addWidget(o);
  pollutantRow->addStretch();
  optCO_->setChecked(true);
  top->addWidget(Label(QStringLiteral("Pollutant Type:"), page), 2, 0);
  top->addWidget(pollutant, 2, 1, 1, 5);
  top->addWidget(Label(QStringLiteral("Pollutant Name:"), page), 3, 0);
  txtPollutantName_ = Box("txtPollutantName", QStringLiteral("Carbon Monoxide"), page,
                          QStringLiteral("Must be 30 characters or less."));
  top->addWidget(txtPollutantName_, 3, 1, 1, 2);
  top->addWidget(Label(QStringLiteral("Molecular Weight:"), page), 3, 3);
  txtMolecularWt_ = Box("txtMolecularWt", QStringLiteral("28.0"), page);
  top->addWidget(txtMolecularWt_, 3, 4);
  grid->addLayout(top, 0, 0, 1, 2);

  auto* particulate = new QGroupBox(QStringLiteral("Particulate"), page);
  particulate->setObjectName(QStringLiteral("fraParticulate"));
  auto* pl = new QGridLayout(particulate);
  lblSettlingVel_ = Label(QStringLiteral("Settling Velocity (cm/s):"), particulate);
  lblSettlingVel_->setObjectName(QStringLiteral("lblSettlingVel"));
  txtSettlingVel_ = Box("txtSettlingVel", QStringLiteral("0.0"), particulate);
  lblDepositionVel_ = Label(QStringLiteral("Deposition Velocity (cm/s):"), particulate);
  lblDepositionVel_->setObjectName(QStringLiteral("lblDepositionVel"));
  txtDepositionVel_ = Box("txtDepositionVel", QStringLiteral("0.0"), particulate);
  pl->addWidget(lblSettlingVel_, 0, 0);
  pl->addWidget(txtSettlingVel_, 0, 1);
  pl->addWidget(lblDepositionVel_, 1, 0);
  pl->addWidget(txtDepositionVel_, 1, 1);
  // The page starts with CO chosen: no velocities.
  for (QWidget* w : {static_cast<QWidget*>(lblSettlingVel_), static_cast<QWidget*>(txtSettlingVel_),
                     static_cast<QWidget*>(lblDepositionVel_), static_cast<QWidget*>(txtDepositionVel_)})
    w->setEnabled(false);
  grid->addWidget(particulate, 1, 0);

  auto* model = new QGroupBox(QStringLiteral("Model Information"), page);
  model->setObjectName(QStringLiteral("fraModelInformation"));
  auto* ml = new QGridLayout(model);
  ml->addWidget(Label(QStringLiteral("Link/Receptor Geometry Units:"), model,
                      QStringLiteral("Select the units used for input parameters")),
                0, 0, 1, 2);
  optMeters_ = Option("optMeters", QStringLiteral("Meters"), model,
                      QStringLiteral("Selects meters as the units used for input parameters"));
  optFeet_ = Option("optFeet", QStringLiteral("Feet"), model,
                    QStringLiteral("Selects feet as the units used for input parameters"));
  optOther_ = Option("optOther", QStringLiteral("Other - To Meters Scale Factor:"), model);
  txtScaleFactor_ = Box("txtScaleFactor", QStringLiteral("1.0"), model);
  txtScaleFactor_->setEnabled(false);
  ml->addWidget(optMeters_, 1, 0);
  ml->addWidget(optFeet_, 1, 1);
  ml->addWidget(optOther_, 2, 0);
  ml->addWidget(txtScaleFactor_, 2, 1);
  lblAltitude_ = Label(QStringLiteral("Altitude Above Sea Level (m):"), model,
                       QStringLiteral("Altitude used in the conversion from mass to volumetric conc."));
  lblAltitude_->setObjectName(QStringLiteral("lblAltitude"));
  txtAltitude_ = Box("txtAltitude", QStringLiteral("0.0"), model, QStringLiteral("Altitude above sea level"));
  ml->addWidget(lblAltitude_, 3, 0);
  ml->addWidget(txtAltitude_, 3, 1);
  lblNumLinks_ = Label(QStringLiteral("Number of Links = 0"), model,
                       QStringLiteral("Select Link Geometry tab to add/remove"));
  lblNumLinks_->setObjectName(QStringLiteral("lblNumLinks"));
  lblNumReceptors_ = Label(QStringLiteral("Number of Receptors = 0"), model,
                           QStringLiteral("Select Receptor Positions tab to add/remove"));
  lblNumReceptors_->setObjectName(QStringLiteral("lblNumReceptors"));
  lblNumRuns_ = Label(QStringLiteral("Averaging Interval = 1 hour"), model,
                      QStringLiteral("Standard Run = 1, Multi-Run = 8"));
  lblNumRuns_->setObjectName(QStringLiteral("lblNumRuns"));
  ml->addWidget(lblNumLinks_, 4, 0, 1, 2);
  ml->addWidget(lblNumReceptors_, 5, 0, 1, 2);
  ml->addWidget(lblNumRuns_, 6, 0, 1, 2);
  chkLargeJob_ = new QCheckBox(QStringLiteral("Large job: up to 10,000 receptors, 2,000 links, 8,784 runs"), model);
  chkLargeJob_->setObjectName(QStringLiteral("chkLargeJob"));
  chkLargeJob_->setToolTip(QStringLiteral("Runs the job in the model's large-job mode when it needs more "
                                          "than 20 receptors, 20 links or 24 runs"));
  ml->addWidget(chkLargeJob_, 7, 0, 1, 2);
  grid->addWidget(model, 1, 1, 2, 1);

  auto* runType = new QGroupBox(QStringLiteral("Run Type"), page);
  runType->setObjectName(QStringLiteral("fraRunType"));
  auto* rl = new QVBoxLayout(runType);
  optStandard_ = Option("optStandard", QStringLiteral("Standard"), runType,
                        QStringLiteral("Pollutant concentration is predicted for a one hour period"));
  optMultiRun_ = Option("optMultiRun", QStringLiteral("Multi-Run"), runType,
                        QStringLiteral("Predicted pollutant concentration is averaged over an eight hour period"));
  optWorstCase_ = Option(
      "optWorstCase", QStringLiteral("Worst-Case Wind Angle"), runType,
      QStringLiteral("Single hour run using wind angle producing highest predicted pollutant conc. "
                     "for each receptor"));
  optHybrid_ = Option(
      "optHybrid", QStringLiteral("Multi-Run/Worst-Case Hybrid"), runType,
      QStringLiteral("Eight hour run using wind angle producing highest predicted pollutant conc. "
                     "for each receptor, each hour, yielding avg. worst-case conc."));
  for (QRadioButton* o : {optStandard_, optMultiRun_, optWorstCase_, optHybrid_}) rl->addWidget(o);
  grid->addWidget(runType, 2, 0);

  auto* roughness = new QGroupBox(QStringLiteral("Aerodynamic Roughness Coefficient"), page);
  roughness->setObjectName(QStringLiteral("fraRoughness"));
  auto* gl = new QGridLayout(roughness);
  optRural_ = Option("optRural", QStringLiteral("Rural"), roughness,
                     QStringLiteral("Default rural aerodynamic roughness coefficient"));
  optSuburban_ = Option("optSuburban", QStringLiteral("Suburban"), roughness,
                        QStringLiteral("Default suburban aerodynamic roughness coefficient"));
  optCBD_ = Option("optCBD", QStringLiteral("Central Business District"), roughness,
                   QStringLiteral("Default CBD aerodynamic roughness coefficient"));
  optOtherRoughness_ = Option("optOtherRoughness", QStringLiteral("Other (cm):"), roughness,
                              QStringLiteral("Manually specify an aerodynamic roughness coefficient"));
  txtRoughness_ = Box("txtRoughness", QStringLiteral("100.0"), roughness,
                      QStringLiteral("Suggested range is from 3 to 400 cm.  15% of average canopy height"));
  gl->addWidget(optRural_, 0, 0);
  gl->addWidget(optSuburban_, 0, 1);
  gl->addWidget(optCBD_, 1, 0, 1, 2);
  gl->addWidget(optOtherRoughness_, 2, 0);
  gl->addWidget(txtRoughness_, 2, 1);
  grid->addWidget(roughness, 3, 0);

  auto* buttons = new QHBoxLayout;
  cmdSave_ = Button("cmdSave", QStringLiteral("Save File"), page,
                    QStringLiteral("Click here to save this file to disk"));
  cmdRun_ = Button("cmdRun", QStringLiteral("Run"), page, QStringLiteral("Click here to run this job"));
  cmdExit_ = Button("cmdExit", QStringLiteral("Exit"), page, QStringLiteral("Click here to exit the program"));
  buttons->addWidget(cmdSave_);
  buttons->addWidget(cmdRun_);
  buttons->addWidget(cmdExit_);
  image1_ = new ImageLabel(page);
  image1_->setObjectName(QStringLiteral("Image1"));
  image1_->setPixmap(RoadPicture());
  image1_->setCursor(Qt::PointingHandCursor);
  auto* bottomRight = new QHBoxLayout;
  bottomRight->addLayout(buttons);
  bottomRight->addStretch();
  bottomRight->addWidget(image1_);
  grid->addLayout(bottomRight, 3, 1);
  grid->setRowStretch(4, 1);

  // Never shown: the switch that tells the units handlers the program chose.
  optCancel_ = Option("optCancel", QString(), page);
  optCancel_->setAutoExclusive(false);
  optCancel_->hide();
}

// The pager under a run grid: the runs in view and the pages before and
// after, for jobs of more runs than one page shows.
QHBoxLayout* MainWindow::RunPager(QWidget* page, int i, const QString& grid) {
  auto* row = new QHBoxLayout;
  cmdRunsBack_[i] = new QToolButton(page);
  cmdRunsBack_[i]->setObjectName(QStringLiteral("cmdRunsBack") + grid);
  cmdRunsBack_[i]->setArrowType(Qt::LeftArrow);
  cmdRunsBack_[i]->setToolTip(QStringLiteral("The runs before these"));
  lblRunPage_[i] = new QLabel(page);
  lblRunPage_[i]->setObjectName(QStringLiteral("lblRunPage") + grid);
  cmdRunsOn_[i] = new QToolButton(page);
  cmdRunsOn_[i]->setObjectName(QStringLiteral("cmdRunsOn") + grid);
  cmdRunsOn_[i]->setArrowType(Qt::RightArrow);
  cmdRunsOn_[i]->setToolTip(QStringLiteral("The runs after these"));
  if (i == 0) row->addStretch();
  row->addWidget(cmdRunsBack_[i]);
  row->addWidget(lblRunPage_[i]);
  row->addWidget(cmdRunsOn_[i]);
  for (QWidget* w : {static_cast<QWidget*>(cmdRunsBack_[i]), static_cast<QWidget*>(lblRunPage_[i]),
                     static_cast<QWidget*>(cmdRunsOn_[i])})
    w->hide();
  return row;
}

void MainWindow::BuildGridPages() {
  // Link Geometry.
  {
    QWidget* page = fraMain_[2];
    auto* col = new QVBoxLayout(page);
    txtUnitsL_ = Label(QStringLiteral("Units:  Meters"), page);
    txtUnitsL_->setObjectName(QStringLiteral("txtUnitsL"));
    col->addWidget(txtUnitsL_);
    grdL_ = new GridControl(page);
    grdL_->setObjectName(QStringLiteral("grdL"));
    ResetGridL();
    Growing(grdL_);
    col->addWidget(grdL_, 1);
    txtEditL_ = Box("txtEditL", QString(), page);
    cboEditL_ = new QComboBox(page);
    cboEditL_->setObjectName(QStringLiteral("cboEditL"));
    FillLinkTypeList(*cboEditL_);
  }
  // Link Activity.
  {
    QWidget* page = fraMain_[3];
    auto* col = new QVBoxLayout(page);
    grdA_ = new GridControl(page);
    grdA_->setObjectName(QStringLiteral("grdA"));
    Growing(grdA_);
    col->addWidget(grdA_, 1);
    col->addLayout(RunPager(page, 0, QStringLiteral("A")));
    txtEditA_ = Box("txtEditA", QString(), page);
  }
  // Run Conditions.
  {
    QWidget* page = fraMain_[4];
    auto* col = new QVBoxLayout(page);
    grdM_ = new GridControl(page);
    grdM_->setObjectName(QStringLiteral("grdM"));
    Growing(grdM_);
    col->addWidget(grdM_, 1);
    // Runs are added after the one the cursor is in, or taken out; the codes
    // in the grid make the groups.
    auto* runButtons = new QHBoxLayout;
    cmdAddRun_ = new QPushButton(QStringLiteral("Add Run"), page);
    cmdAddRun_->setObjectName(QStringLiteral("cmdAddRun"));
    cmdAddRun_->setToolTip(QStringLiteral("Adds a run after the selected one; after the last run of a group it joins the group"));
    cmdRemoveRun_ = new QPushButton(QStringLiteral("Remove Run"), page);
    cmdRemoveRun_->setObjectName(QStringLiteral("cmdRemoveRun"));
    cmdRemoveRun_->setToolTip(QStringLiteral("Takes the selected run out of the job"));
    runButtons->addWidget(cmdAddRun_);
    runButtons->addWidget(cmdRemoveRun_);
    runButtons->addStretch();
    runButtons->addLayout(RunPager(page, 1, QStringLiteral("M")));
    col->addLayout(runButtons);
    txtEditM_ = Box("txtEditM", QString(), page);
  }
  // Receptor Positions: the list on the left, the map on the right.
  {
    QWidget* page = fraMain_[5];
    auto* row = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(Label(QStringLiteral("Receptor List"), page));
    grdR_ = new GridControl(page);
    grdR_->setObjectName(QStringLiteral("grdR"));
    Growing(grdR_);
    left->addWidget(grdR_, 1);
    row->addLayout(left, 1);
    txtEdit_ = Box("txtEdit", QString(), page);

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
    picMap_ = new MapPicture(page);
    picMap_->setObjectName(QStringLiteral("picMap"));
    picMap_->setMinimumSize(MainWindowLayout::kMapMinimum, MainWindowLayout::kMapMinimum);
    picMap_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    right->addWidget(picMap_, 1);
    auto* below = new QHBoxLayout;
    txtUnitsR_ = Label(QStringLiteral("Units:  Meters"), page);
    txtUnitsR_->setObjectName(QStringLiteral("txtUnitsR"));
    below->addWidget(txtUnitsR_);
    below->addStretch();
    right->addLayout(below);
    lblZoomTip_ = Label(QStringLiteral("Left-drag to zoom.  Right-click to unzoom."), page);
    lblZoomTip_->setObjectName(QStringLiteral("lblZoomTip"));
    right->addWidget(lblZoomTip_);
    lblCoords_ = Label(QString(), page);
    lblCoords_->setObjectName(QStringLiteral("lblCoords"));
    right->addWidget(lblCoords_);
    row->addLayout(right, 1);
  }
  const QFont gridFont = GridFont(grdL_);
  for (QWidget* grid : {grdL_, grdA_, grdM_, grdR_}) grid->setFont(gridFont);
  for (QWidget* editor : {static_cast<QWidget*>(txtEditL_), static_cast<QWidget*>(cboEditL_),
                          static_cast<QWidget*>(txtEditA_), static_cast<QWidget*>(txtEditM_),
                          static_cast<QWidget*>(txtEdit_)}) {
    editor->setFont(gridFont);
    editor->hide();
    editor->raise();
  }
}

}  // namespace zph
