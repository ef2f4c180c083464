// The Job Parameters page of the main window, and the makers of the controls
// every page uses. What the boxes hold is set by Initialize
// (main_window_reset.cpp); here only the controls and their fixed captions
// are made. The menus: main_window_menus.cpp; the grid pages:
// main_window_grid_pages.cpp.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/parameters/year_settings_box.h"
#include "editor/window/main_window.h"
#include "editor/window/main_window_layout.h"
#include "editor/window/image_label.h"
#include "editor/window/text_box.h"

namespace zph {

// Makes the controls of the Job Parameters page and hands them to the rest of the window through
// the pointers in c_. BuildPage1 does the work: it creates each control under a parent widget,
// which owns it from then on, and places it in nested layouts. Label and Box are shared with other
// pages, while Option, PushButton and RoadPicture serve this page alone. No signal is connected
// here, so BuildPage1 has to run before any code that wires or fills these controls.
QLabel* MainWindowLayout::Label(const QString& text, QWidget* parent, const QString& tip) {
  auto* label = new QLabel(text, parent);
  if (!tip.isEmpty()) label->setToolTip(tip);
  return label;
}

// The object name is how a control can be looked up with findChild, so it repeats the name of the
// c_ member that holds the box. The name is read as Latin-1. An empty tip leaves the box without
// one.
TextBox* MainWindowLayout::Box(const char* name, const QString& text, QWidget* parent, const QString& tip) {
  auto* box = new TextBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  if (!tip.isEmpty()) box->setToolTip(tip);
  return box;
}

namespace {


// The parent decides more than ownership: Qt makes radio buttons with the same parent exclusive,
// so options that form one choice must share a parent and separate choices need separate ones.
QRadioButton* Option(const char* name, const QString& text, QWidget* parent,
                     const QString& tip = QString()) {
  auto* option = new QRadioButton(text, parent);
  option->setObjectName(QString::fromLatin1(name));
  // As wide as its caption: a click beside the text chooses nothing.
  option->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  if (!tip.isEmpty()) option->setToolTip(tip);
  return option;
}

// Unlike the other makers it has no default tip, so the caller must say what the button does.
QPushButton* PushButton(const char* name, const QString& text, QWidget* parent, const QString& tip) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(tip);
  return button;
}

// The picture of the Job Parameters page: a road seen from above with a
// plume drifting off it towards a receptor.
QPixmap RoadPicture() {
  // Later shapes cover earlier ones, so the order of drawing is part of the picture: ground, road,
  // centre line, plume, receptor, caption.
  QPixmap pix(96, 96);
  pix.fill(QColor(128, 128, 128));
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing);
  // The road covers y 58 to 78, which puts its middle at 58 + 20 / 2 = 68, the height of the
  // dashed line below. Move one and the other has to follow.
  p.fillRect(QRectF(0, 58, 96, 20), QColor(64, 64, 64));
  p.setPen(QPen(QColor(255, 255, 0), 2, Qt::DashLine));
  p.drawLine(QPointF(0, 68), QPointF(96, 68));
  // A closed leaf shape: one curve runs from (20, 64) on the road up to (84, 16), the second
  // returns to the start. The tip lies inside the receptor's square, which spans x 78 to 88 and y
  // 10 to 20.
  QPainterPath plume;
  plume.moveTo(20, 64);
  plume.cubicTo(40, 40, 60, 40, 84, 16);
  plume.cubicTo(70, 44, 50, 56, 20, 64);
  // Alpha 170 of 255 is about two thirds opaque, so the road and its line still show through the
  // plume.
  p.fillPath(plume, QColor(200, 230, 255, 170));
  // Drawn after the plume so that the square stays solid white where the tip reaches into it.
  p.fillRect(QRectF(78, 10, 10, 10), QColor(255, 255, 255));
  p.setPen(QColor(255, 255, 255));
  // The caption has the strip from y 80 to 96, just under the road's lower edge at 78.
  p.drawText(QRectF(0, 80, 96, 16), Qt::AlignCenter, QStringLiteral("KESTREL"));
  return pix;
}

}  // namespace

// Lays the page out in two columns: row 0 holds the job's name and pollutant across both, rows 1
// to 3 the group boxes with the buttons at the lower right, row 4 the hourly meteorology box
// across both. Qt's default Tab order is the order in which widgets are created, and nothing here
// changes it, so moving a block also moves its place in the keyboard order.
void MainWindow::BuildPage1(QWidget* page) {
  auto* grid = new QGridLayout(page);

  // File name, title, pollutant.
  auto* top = new QGridLayout;
  top->addWidget(MainWindowLayout::Label(QStringLiteral("File Name:"), page), 0, 0);
  c_.txtControlFile = MainWindowLayout::Box("txtControlFile", QString(), page);
  // The top grid has six columns, 0 to 5. The file name spans 1 to 4 and leaves 5 for the Select
  // File button; the title below has no button and spans 1 to 5.
  top->addWidget(c_.txtControlFile, 0, 1, 1, 4);
  c_.cmdSelect = PushButton("cmdSelect", QStringLiteral("Select File"), page,
                      QStringLiteral("Click here to open an existing file"));
  top->addWidget(c_.cmdSelect, 0, 5);
  top->addWidget(MainWindowLayout::Label(QStringLiteral("Job Title:"), page,
                       QStringLiteral("A description for this job.  Must be 40 characters or less.")),
                 1, 0);
  c_.txtJobTitle = MainWindowLayout::Box("txtJobTitle", QString(), page,
                     QStringLiteral("A description for this job.  Must be 40 characters or less"));
  top->addWidget(c_.txtJobTitle, 1, 1, 1, 5);

  auto* pollutant = new QWidget(page);  // its own parent: one exclusive group
  auto* pollutantRow = new QHBoxLayout(pollutant);
  // Without this the holder's own margins would set the options in from the boxes above and below
  // them.
  pollutantRow->setContentsMargins(0, 0, 0, 0);
  c_.optCO = Option("optCO", QStringLiteral("CO"), pollutant);
  c_.optNO2 = Option("optNO2", QStringLiteral("NO2"), pollutant);
  c_.optInertGas = Option("optInertGas", QStringLiteral("Inert Gas"), pollutant);
  c_.optParticulate = Option("optParticulate", QStringLiteral("Particulate"), pollutant);
  for (QRadioButton* o : {c_.optCO, c_.optNO2, c_.optInertGas, c_.optParticulate}) pollutantRow->addWidget(o);
  pollutantRow->addStretch();
  // CO is the one option this function checks. The starting name, the weight of 28.0 and the
  // disabled velocities below all belong to it, so a different first choice means changing those
  // too. Units, run type and roughness are left with nothing chosen here.
  c_.optCO->setChecked(true);
  top->addWidget(MainWindowLayout::Label(QStringLiteral("Pollutant Type:"), page), 2, 0);
  top->addWidget(pollutant, 2, 1, 1, 5);
  top->addWidget(MainWindowLayout::Label(QStringLiteral("Pollutant Name:"), page), 3, 0);
  c_.txtPollutantName = MainWindowLayout::Box("txtPollutantName", QStringLiteral("Carbon Monoxide"), page,
                          QStringLiteral("Must be 30 characters or less."));
  top->addWidget(c_.txtPollutantName, 3, 1, 1, 2);
  top->addWidget(MainWindowLayout::Label(QStringLiteral("Molecular Weight:"), page), 3, 3);
  c_.txtMolecularWt = MainWindowLayout::Box("txtMolecularWt", QStringLiteral("28.0"), page);
  top->addWidget(c_.txtMolecularWt, 3, 4);
  grid->addLayout(top, 0, 0, 1, 2);

  auto* particulate = new QGroupBox(QStringLiteral("Particulate"), page);
  particulate->setObjectName(QStringLiteral("fraParticulate"));
  auto* pl = new QGridLayout(particulate);
  // The two velocity labels are kept in c_, unlike plain captions, because they are greyed and
  // enabled together with their boxes.
  c_.lblSettlingVel = MainWindowLayout::Label(QStringLiteral("Settling Velocity (cm/s):"), particulate);
  c_.lblSettlingVel->setObjectName(QStringLiteral("lblSettlingVel"));
  c_.txtSettlingVel = MainWindowLayout::Box("txtSettlingVel", QStringLiteral("0.0"), particulate);
  c_.lblDepositionVel = MainWindowLayout::Label(QStringLiteral("Deposition Velocity (cm/s):"), particulate);
  c_.lblDepositionVel->setObjectName(QStringLiteral("lblDepositionVel"));
  c_.txtDepositionVel = MainWindowLayout::Box("txtDepositionVel", QStringLiteral("0.0"), particulate);
  pl->addWidget(c_.lblSettlingVel, 0, 0);
  pl->addWidget(c_.txtSettlingVel, 0, 1);
  pl->addWidget(c_.lblDepositionVel, 1, 0);
  pl->addWidget(c_.txtDepositionVel, 1, 1);
  // The page starts with CO chosen: no velocities.
  for (QWidget* w : {static_cast<QWidget*>(c_.lblSettlingVel), static_cast<QWidget*>(c_.txtSettlingVel),
                     static_cast<QWidget*>(c_.lblDepositionVel), static_cast<QWidget*>(c_.txtDepositionVel)})
    w->setEnabled(false);
  grid->addWidget(particulate, 1, 0);

  auto* model = new QGroupBox(QStringLiteral("Model Information"), page);
  // The group box is the parent of the three unit options, which makes them one exclusive choice
  // apart from the other groups on the page.
  model->setObjectName(QStringLiteral("fraModelInformation"));
  auto* ml = new QGridLayout(model);
  ml->addWidget(MainWindowLayout::Label(QStringLiteral("Link/Receptor Geometry Units:"), model,
                      QStringLiteral("Select the units used for input parameters")),
                0, 0, 1, 2);
  c_.optMeters = Option("optMeters", QStringLiteral("Meters"), model,
                      QStringLiteral("Selects meters as the units used for input parameters"));
  c_.optFeet = Option("optFeet", QStringLiteral("Feet"), model,
                    QStringLiteral("Selects feet as the units used for input parameters"));
  c_.optOther = Option("optOther", QStringLiteral("Other - To Meters Scale Factor:"), model);
  c_.txtScaleFactor = MainWindowLayout::Box("txtScaleFactor", QStringLiteral("1.0"), model);
  // The factor goes with the Other option, which is not chosen at this point, so the box starts
  // closed to typing.
  c_.txtScaleFactor->setEnabled(false);
  ml->addWidget(c_.optMeters, 1, 0);
  ml->addWidget(c_.optFeet, 1, 1);
  ml->addWidget(c_.optOther, 2, 0);
  ml->addWidget(c_.txtScaleFactor, 2, 1);
  c_.lblAltitude = MainWindowLayout::Label(QStringLiteral("Altitude Above Sea Level (m):"), model,
                       QStringLiteral("Altitude used in the conversion from mass to volumetric conc."));
  c_.lblAltitude->setObjectName(QStringLiteral("lblAltitude"));
  c_.txtAltitude = MainWindowLayout::Box("txtAltitude", QStringLiteral("0.0"), model, QStringLiteral("Altitude above sea level"));
  ml->addWidget(c_.lblAltitude, 3, 0);
  ml->addWidget(c_.txtAltitude, 3, 1);
  // These three labels show state of the job, not fixed captions: their text here is only a
  // starting value, and they are kept in c_ so that it can be replaced.
  c_.lblNumLinks = MainWindowLayout::Label(QStringLiteral("Number of Links = 0"), model,
                       QStringLiteral("Select Link Geometry tab to add/remove"));
  c_.lblNumLinks->setObjectName(QStringLiteral("lblNumLinks"));
  c_.lblNumReceptors = MainWindowLayout::Label(QStringLiteral("Number of Receptors = 0"), model,
                           QStringLiteral("Select Receptor Positions tab to add/remove"));
  c_.lblNumReceptors->setObjectName(QStringLiteral("lblNumReceptors"));
  c_.lblNumRuns = MainWindowLayout::Label(QStringLiteral("Averaging Interval = 1 hour"), model,
                      QStringLiteral("Standard Run = 1, Multi-Run = 8"));
  c_.lblNumRuns->setObjectName(QStringLiteral("lblNumRuns"));
  ml->addWidget(c_.lblNumLinks, 4, 0, 1, 2);
  ml->addWidget(c_.lblNumReceptors, 5, 0, 1, 2);
  ml->addWidget(c_.lblNumRuns, 6, 0, 1, 2);
  // The limits in this caption and in the tip below are plain text, while ChooseLargeJob takes the
  // classic ones in its message from kClassicLimits. A change of limits has to be made here by
  // hand as well. ChooseLargeJob also sets the check mark again when the job is too big to become
  // a classic one.
  c_.chkLargeJob = new QCheckBox(QStringLiteral("Large job: up to 10,000 receptors, 2,000 links, 8,784 runs"), model);
  c_.chkLargeJob->setObjectName(QStringLiteral("chkLargeJob"));
  c_.chkLargeJob->setToolTip(QStringLiteral("Runs the job in the model's large-job mode when it needs more "
                                          "than 20 receptors, 20 links or 24 runs"));
  ml->addWidget(c_.chkLargeJob, 7, 0, 1, 2);
  // Spans rows 1 and 2, so the model box stands beside both the particulate and the run type
  // boxes.
  grid->addWidget(model, 1, 1, 2, 1);

  auto* runType = new QGroupBox(QStringLiteral("Run Type"), page);
  runType->setObjectName(QStringLiteral("fraRunType"));
  auto* rl = new QVBoxLayout(runType);
  c_.optStandard = Option("optStandard", QStringLiteral("Standard"), runType,
                        QStringLiteral("Pollutant concentration is predicted for a one hour period"));
  c_.optMultiRun = Option("optMultiRun", QStringLiteral("Multi-Run"), runType,
                        QStringLiteral("Predicted pollutant concentration is averaged over an eight hour period"));
  c_.optWorstCase = Option(
      "optWorstCase", QStringLiteral("Worst-Case Wind Angle"), runType,
      QStringLiteral("Single hour run using wind angle producing highest predicted pollutant conc. "
                     "for each receptor"));
  c_.optHybrid = Option(
      "optHybrid", QStringLiteral("Multi-Run/Worst-Case Hybrid"), runType,
      QStringLiteral("Eight hour run using wind angle producing highest predicted pollutant conc. "
                     "for each receptor, each hour, yielding avg. worst-case conc."));
  // Adds the four options from top to bottom in the order of this list; their shared parent, the
  // group box, makes them exclusive.
  for (QRadioButton* o : {c_.optStandard, c_.optMultiRun, c_.optWorstCase, c_.optHybrid}) rl->addWidget(o);
  grid->addWidget(runType, 2, 0);

  auto* roughness = new QGroupBox(QStringLiteral("Aerodynamic Roughness Coefficient"), page);
  roughness->setObjectName(QStringLiteral("fraRoughness"));
  auto* gl = new QGridLayout(roughness);
  c_.optRural = Option("optRural", QStringLiteral("Rural"), roughness,
                     QStringLiteral("Default rural aerodynamic roughness coefficient"));
  c_.optSuburban = Option("optSuburban", QStringLiteral("Suburban"), roughness,
                        QStringLiteral("Default suburban aerodynamic roughness coefficient"));
  c_.optCBD = Option("optCBD", QStringLiteral("Central Business District"), roughness,
                   QStringLiteral("Default CBD aerodynamic roughness coefficient"));
  c_.optOtherRoughness = Option("optOtherRoughness", QStringLiteral("Other (cm):"), roughness,
                              QStringLiteral("Manually specify an aerodynamic roughness coefficient"));
  c_.txtRoughness = MainWindowLayout::Box("txtRoughness", QStringLiteral("100.0"), roughness,
                      QStringLiteral("Suggested range is from 3 to 400 cm.  15% of average canopy height"));
  gl->addWidget(c_.optRural, 0, 0);
  gl->addWidget(c_.optSuburban, 0, 1);
  // The longest caption gets both columns, so it does not widen the first one and push the other
  // options apart.
  gl->addWidget(c_.optCBD, 1, 0, 1, 2);
  gl->addWidget(c_.optOtherRoughness, 2, 0);
  gl->addWidget(c_.txtRoughness, 2, 1);
  grid->addWidget(roughness, 3, 0);

  auto* buttons = new QHBoxLayout;
  c_.cmdSave = PushButton("cmdSave", QStringLiteral("Save File"), page,
                    QStringLiteral("Click here to save this file to disk"));
  c_.cmdRun = PushButton("cmdRun", QStringLiteral("Run"), page, QStringLiteral("Click here to run this job"));
  c_.cmdExit = PushButton("cmdExit", QStringLiteral("Exit"), page, QStringLiteral("Click here to exit the program"));
  buttons->addWidget(c_.cmdSave);
  buttons->addWidget(c_.cmdRun);
  buttons->addWidget(c_.cmdExit);
  // A label that reports clicks: WireMenus connects them to the About command, which is why the
  // picture gets a pointing hand.
  c_.image1 = new ImageLabel(page);
  c_.image1->setObjectName(QStringLiteral("Image1"));
  c_.image1->setPixmap(RoadPicture());
  c_.image1->setCursor(Qt::PointingHandCursor);
  auto* bottomRight = new QHBoxLayout;
  bottomRight->addLayout(buttons);
  // The stretch takes the spare width, keeping the buttons at the left and the picture at the
  // right edge.
  bottomRight->addStretch();
  bottomRight->addWidget(c_.image1);
  grid->addLayout(bottomRight, 3, 1);
  c_.fraHourlyMeteorology = new YearSettingsBox(page);
  grid->addWidget(c_.fraHourlyMeteorology, 4, 0, 1, 2);
  // Row 5 is empty and is the only row with a stretch, so it takes up the extra height of a tall
  // window and the controls stay together at the top.
  grid->setRowStretch(5, 1);

  // Never shown: the switch that tells the units handlers the program chose.
  c_.optCancel = Option("optCancel", QString(), page);
  // Left auto-exclusive, it would be tied to any other radio button placed directly on the page.
  // Switched off, code can set and clear it without touching another choice.
  c_.optCancel->setAutoExclusive(false);
  // It is in no layout, so without this it would appear at the page's top left corner over the
  // other controls.
  c_.optCancel->hide();
}

}  // namespace zph
