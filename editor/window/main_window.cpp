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
#include <QScreen>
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
  tabMain_ = new QTabBar(central);
  tabMain_->setObjectName(QStringLiteral("tabMain"));
  tabMain_->setExpanding(false);
  for (int i = 0; i < 5; ++i) {
    tabMain_->addTab(QString::fromLatin1(kTabs[i].caption));
    tabMain_->setTabToolTip(i, QString::fromLatin1(kTabs[i].tip));
  }
  column->addWidget(tabMain_);
  // The six pages share one place; exactly one is visible at a time.
  auto* pages = new QWidget(central);
  auto* stack = new QGridLayout(pages);
  stack->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 6; ++i) {
    fraMain_[i] = new QFrame(pages);
    fraMain_[i]->setObjectName(QStringLiteral("fraMain%1").arg(i));
    stack->addWidget(fraMain_[i], 0, 0);
  }
  // A window made smaller than a page (a small screen, a large text
  // scaling) scrolls the page rather than squeezing its controls together.
  auto* scroller = new QScrollArea(central);
  scroller->setObjectName(QStringLiteral("scrPages"));
  scroller->setWidget(pages);
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  column->addWidget(scroller, 1);
  setCentralWidget(central);

  auto* wait = new QVBoxLayout(fraMain_[0]);
  auto* waitLabel = new QLabel(QStringLiteral("One moment please..."), fraMain_[0]);
  waitLabel->setObjectName(QStringLiteral("lblWait"));
  QFont big = waitLabel->font();
  big.setPointSize(big.pointSize() * 2);
  waitLabel->setFont(big);
  waitLabel->setAlignment(Qt::AlignCenter);
  wait->addWidget(waitLabel);
  fraMain_[0]->setAutoFillBackground(true);

  BuildPage1(fraMain_[1]);
  BuildGridPages();
  for (int i = 0; i < 6; ++i) fraMain_[i]->setVisible(i == 1);
  WireControls();
  resize(MainWindowLayout::kWindowWidth, MainWindowLayout::kWindowHeight);
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() { qApp->removeEventFilter(this); }

QString MainWindow::ProgramTitle() const { return QStringLiteral("ZPH - Version 1.30"); }
int MainWindow::CurrentTab() const { return intCurTab_; }
bool& MainWindow::Busy() { return blnBusy_; }

GridControl* MainWindow::GridOfTab(int tab) const {
  switch (tab) {
    case 2: return grdL_;
    case 3: return grdA_;
    case 4: return grdM_;
    case 5: return grdR_;
    default: return nullptr;
  }
}

void MainWindow::WireControls() {
  // A click on another tab (or a key moving the strip) changes the strip's
  // current tab; a click on the shown tab changes nothing and does nothing.
  // The strip's own change comes last, so a handler that sends the user back
  // during the switch has the final word.
  connect(tabMain_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && index + 1 != intCurTab_) SelectTab(index + 1);
  });

  connect(mnuEJobParameters_, &QAction::triggered, this, [this] { ShowPage(1); });
  connect(mnuELinkGeometry_, &QAction::triggered, this, [this] { ShowPage(2); });
  connect(mnuELinkActivity_, &QAction::triggered, this, [this] { ShowPage(3); });
  connect(mnuEMetData_, &QAction::triggered, this, [this] { ShowPage(4); });
  connect(mnuEReceptorPositions_, &QAction::triggered, this, [this] { ShowPage(5); });
  connect(mnuVNextPage_, &QAction::triggered, this, [this] { StepPage(+1); });
  connect(mnuVPreviousPage_, &QAction::triggered, this, [this] { StepPage(-1); });
  connect(mnuECut_, &QAction::triggered, this, [this] { EditCommand(24); });
  connect(mnuECopy_, &QAction::triggered, this, [this] { EditCommand(3); });
  connect(mnuEPaste_, &QAction::triggered, this, [this] { EditCommand(22); });

  // The path box shows the job's file; only the file commands change it.
  txtControlFile_->setReadOnly(true);

  for (GridControl* grid : {grdL_, grdA_, grdM_, grdR_}) {
    grid->SetKeyPreview([](int& code, int& shift) {
      (void)shift;
      if (code == kKeyDelete) code = kCodeCut;
    });
  }
  connect(picMap_, &MapPicture::pointerMoved, this,
          [this](double x, double y) { lblCoords_->setText(CoordinateText(x, y, LengthUnitText(job_.SCALE))); });
  connect(picMap_, &MapPicture::redrawWanted, this, [this] { DrawMap(); });

  in_->Wire(*this);
  WireHistory();
  WireRunPagers();
  connect(chkLargeJob_, &QCheckBox::toggled, this, [this](bool on) { ChooseLargeJob(on); });
  setAcceptDrops(true);
  // The unsaved-changes flag is a plain value many handlers set: the
  // caption looks at it often rather than asking each of them to tell.
  auto* caption = new QTimer(this);
  connect(caption, &QTimer::timeout, this, &MainWindow::UpdateCaption);
  caption->start(250);
  connect(history_.get(), &JobHistory::changed, this, &MainWindow::UpdateCaption);
  connect(txtControlFile_, &QLineEdit::textChanged, this, &MainWindow::UpdateCaption);
}

void MainWindow::Load() {
  if (loaded_) return;
  loaded_ = true;
  if (QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - frameGeometry().width()) / 2,
         area.y() + (area.height() - frameGeometry().height()) / 2);
  }
  Initialize();
  job_.unsavedChanges = false;
  RestoreWindowState();
}

void MainWindow::SelectTab(int tab) {
  if (tab < 1 || tab > 5 || tab == intCurTab_) {
    QSignalBlocker block(tabMain_);
    tabMain_->setCurrentIndex(intCurTab_ - 1);
    return;
  }
  // Parking the old grid's cursor commits an edit still open on it.
  if (GridControl* old = GridOfTab(intCurTab_)) {
    old->SetCol(old == grdA_ ? 2 : 1);
    old->SetRow(1);
  }
  ShowPage(tab);
}

void MainWindow::ShowPage(int tab) {
  if (tab < 1 || tab > 5 || tab == intCurTab_) return;
  const int old = intCurTab_;
  intCurTab_ = tab;
  {
    QSignalBlocker block(tabMain_);
    tabMain_->setCurrentIndex(tab - 1);
  }
  fraMain_[tab]->show();
  // A box left by the switch stores its value now, with the new page already
  // current, so a refused value can ask for its own page back; hiding the
  // old page with the focus still inside would run that mid-switch.
  QWidget* focus = QApplication::focusWidget();
  if (focus && fraMain_[old]->isAncestorOf(focus)) {
    QWidget* target = GridOfTab(tab);
    if (!target) target = cmdSave_;
    target->setFocus(Qt::OtherFocusReason);
    if (intCurTab_ != tab) return;  // the box's handler chose another page
  }
  fraMain_[old]->hide();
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
    if (code == kKeyF1 && onHelpKey) onHelpKey(intCurTab_);
    return true;  // no control receives a function key
  }
  // The path box takes no typing; Tab still moves on.
  if (watched == txtControlFile_ && code != 9) return true;
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (onCloseRequest && !onCloseRequest()) {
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
