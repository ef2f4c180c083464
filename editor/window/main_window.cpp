#include "editor/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/grid/grid_control.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/map/map_picture.h"
#include "editor/platform/platform.h"
#include "editor/window/main_window_internals.h"
#include "editor/window/main_window_layout.h"
#include "editor/window/image_label.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

constexpr int kKeyF1 = 112;
constexpr int kKeyF16 = 127;
constexpr int kKeyDelete = 46;
constexpr int kCodeCut = 24;

struct TabInfo {
  const char* caption;
  const char* tip;
};
constexpr TabInfo kTabs[5] = {
    {"Job Parameters", "General Information About This Job"},
    {"Link Geometry", "Description of Roadway Layout"},
    {"Link Activity", "Traffic Volume and Emission Factor Data"},
    {"Run Conditions", "Meteorological and Pollutant Data"},
    {"Receptor Positions", "Location of Pollutant Receptors and Map"},
};

}  // namespace

MainWindow::MainWindow(Platform& platform, JobModel& job, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      job_(job),
      in_(std::make_unique<Internals>()),
      history_(std::make_unique<JobHistory>(job)) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(ProgramTitle());
  BuildMenus();

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  c_.tabMain = new QTabBar(central);
  c_.tabMain->setObjectName(QStringLiteral("tabMain"));
  c_.tabMain->setExpanding(false);
  for (int i = 0; i < 5; ++i) {
    c_.tabMain->addTab(QString::fromLatin1(kTabs[i].caption));
    c_.tabMain->setTabToolTip(i, QString::fromLatin1(kTabs[i].tip));
  }
  column->addWidget(c_.tabMain);
  // The six pages share one place; exactly one is visible at a time.
  auto* pages = new QWidget(central);
  auto* stack = new QGridLayout(pages);
  stack->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 6; ++i) {
    c_.fraMain[i] = new QFrame(pages);
    c_.fraMain[i]->setObjectName(QStringLiteral("fraMain%1").arg(i));
    stack->addWidget(c_.fraMain[i], 0, 0);
  }
  // A window made smaller than a page (a small screen, a large text
  // scaling) scrolls the page rather than squeezing its controls together.
  auto* scroller = c_.scrPages = new QScrollArea(central);
  scroller->setObjectName(QStringLiteral("scrPages"));
  scroller->setWidget(pages);
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  column->addWidget(scroller, 1);
  setCentralWidget(central);

  auto* wait = new QVBoxLayout(c_.fraMain[0]);
  auto* waitLabel = new QLabel(QStringLiteral("One moment please..."), c_.fraMain[0]);
  waitLabel->setObjectName(QStringLiteral("lblWait"));
  QFont big = waitLabel->font();
  big.setPointSize(big.pointSize() * 2);
  waitLabel->setFont(big);
  waitLabel->setAlignment(Qt::AlignCenter);
  wait->addWidget(waitLabel);
  c_.fraMain[0]->setAutoFillBackground(true);

  BuildPage1(c_.fraMain[1]);
  BuildGridPages();
  for (int i = 0; i < 6; ++i) c_.fraMain[i]->setVisible(i == 1);
  WireControls();
  WireMenus();
  resize(MainWindowLayout::kWindowWidth, MainWindowLayout::kWindowHeight);
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

QString MainWindow::ProgramTitle() const { return QStringLiteral("ZPH - Version 1.30"); }
int MainWindow::CurrentTab() const { return intCurTab_; }

GridControl* MainWindow::GridOfTab(int tab) const {
  switch (tab) {
    case 2: return c_.grdL;
    case 3: return c_.grdA;
    case 4: return c_.grdM;
    case 5: return c_.grdR;
    default: return nullptr;
  }
}

void MainWindow::WireControls() {
  // A click on another tab (or a key moving the strip) changes the strip's
  // current tab; a click on the shown tab changes nothing and does nothing.
  // The strip's own change comes last, so a handler that sends the user back
  // during the switch has the final word.
  connect(c_.tabMain, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && index + 1 != intCurTab_) SelectTab(index + 1);
  });

  connect(c_.mnuEJobParameters, &QAction::triggered, this, [this] { ShowPage(1); });
  connect(c_.mnuELinkGeometry, &QAction::triggered, this, [this] { ShowPage(2); });
  connect(c_.mnuELinkActivity, &QAction::triggered, this, [this] { ShowPage(3); });
  connect(c_.mnuEMetData, &QAction::triggered, this, [this] { ShowPage(4); });
  connect(c_.mnuEReceptorPositions, &QAction::triggered, this, [this] { ShowPage(5); });
  connect(c_.mnuVNextPage, &QAction::triggered, this, [this] { StepPage(+1); });
  connect(c_.mnuVPreviousPage, &QAction::triggered, this, [this] { StepPage(-1); });
  connect(c_.mnuECut, &QAction::triggered, this, [this] { EditCommand(24); });
  connect(c_.mnuECopy, &QAction::triggered, this, [this] { EditCommand(3); });
  connect(c_.mnuEPaste, &QAction::triggered, this, [this] { EditCommand(22); });

  // The path box shows the job's file; only the file commands change it.
  c_.txtControlFile->setReadOnly(true);

  for (GridControl* grid : {c_.grdL, c_.grdA, c_.grdM, c_.grdR}) {
    grid->SetKeyPreview([](int& code, int& shift) {
      (void)shift;
      if (code == kKeyDelete) code = kCodeCut;
    });
  }
  connect(c_.picMap, &MapPicture::pointerMoved, this,
          [this](double x, double y) { c_.lblCoords->setText(CoordinateText(x, y, LengthUnitText(job_.SCALE))); });
  connect(c_.picMap, &MapPicture::redrawWanted, this, [this] { DrawMap(); });
  connect(c_.picMap, &MapPicture::clicked, this, [this](double x, double y) {
    if (mapClicked_) mapClicked_(x, y);
  });

  in_->Wire(*this);
  WireHistory();
  WireRunPagers();
  connect(c_.chkLargeJob, &QCheckBox::toggled, this, [this](bool on) { ChooseLargeJob(on); });
  setAcceptDrops(true);
  // The unsaved-changes flag is a plain value many handlers set: the
  // caption looks at it often rather than asking each of them to tell.
  auto* caption = new QTimer(this);
  connect(caption, &QTimer::timeout, this, &MainWindow::UpdateCaption);
  caption->start(250);
  connect(history_.get(), &JobHistory::changed, this, &MainWindow::UpdateCaption);
  connect(c_.txtControlFile, &QLineEdit::textChanged, this, &MainWindow::UpdateCaption);
}

void MainWindow::Load() {
  if (loaded_) return;
  loaded_ = true;
  Initialize();
  job_.unsavedChanges = false;
  RestoreWindowState();
}

void MainWindow::SelectTab(int tab) {
  if (tab < 1 || tab > 5 || tab == intCurTab_) {
    QSignalBlocker block(c_.tabMain);
    c_.tabMain->setCurrentIndex(intCurTab_ - 1);
    return;
  }
  // Parking the old grid's cursor commits an edit still open on it.
  if (GridControl* old = GridOfTab(intCurTab_)) {
    old->SetCol(old == c_.grdA ? 2 : 1);
    old->SetRow(1);
  }
  ShowPage(tab);
}

void MainWindow::ShowPage(int tab) {
  if (tab < 1 || tab > 5 || tab == intCurTab_) return;
  const int old = intCurTab_;
  intCurTab_ = tab;
  {
    QSignalBlocker block(c_.tabMain);
    c_.tabMain->setCurrentIndex(tab - 1);
  }
  c_.fraMain[tab]->show();
  // A box left by the switch stores its value now, with the new page already
  // current, so a refused value can ask for its own page back; hiding the
  // old page with the focus still inside would run that mid-switch.
  QWidget* focus = QApplication::focusWidget();
  if (focus && c_.fraMain[old]->isAncestorOf(focus)) {
    QWidget* target = GridOfTab(tab);
    if (!target) target = c_.cmdSave;
    target->setFocus(Qt::OtherFocusReason);
    if (intCurTab_ != tab) return;  // the box's handler chose another page
  }
  c_.fraMain[old]->hide();
}

void MainWindow::EditCommand(int code) {
  if (GridControl* grid = GridOfTab(intCurTab_)) {
    if (TableHandler* table = in_->HandlerOf(grid)) table->KeyPress(code);
    return;
  }
  switch (code) {
    case 24: platform_.SendEditKeystroke(EditKey::Cut); break;
    case 3: platform_.SendEditKeystroke(EditKey::Copy); break;
    case 22: platform_.SendEditKeystroke(EditKey::Paste); break;
    default: break;
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return QMainWindow::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const int code = GridControl::KeyCodeOf(*key);
  if (code >= kKeyF1 && code <= kKeyF16) {
    if (code == kKeyF1 && commands_.help) commands_.help(intCurTab_);
    return true;  // no control receives a function key
  }
  // The path box takes no typing; Tab still moves on.
  if (watched == c_.txtControlFile && code != 9) return true;
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (commands_.closeRequested && !commands_.closeRequested()) {
    event->ignore();
    return;
  }
  SaveWindowState();
  event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!loaded_) Load();
}

}  // namespace zph
