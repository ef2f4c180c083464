/*
 * Builds the main window's frame, a tab bar above six page frames lying on top of each other, and
 * handles its first show and its close. The constructor creates the frames before the pages are
 * built into them, then puts the window on the application as an event filter. Loading waits for
 * the first show, and a close is put to onCloseRequest.
 */
#include "editor/window/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include "editor/job/job_model.h"
#include "editor/platform/platform.h"
#include "editor/window/image_label.h"
#include "editor/window/text_box.h"

namespace zph {

struct FrmMain::Internals {};

FrmMain::FrmMain(Platform& platform, JobModel& job, QWidget* parent)
    : QMainWindow(parent), platform_(platform), job_(job), in_(std::make_unique<Internals>()) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(ProgramTitle());
  BuildMenus();

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  tabMain_ = new QTabBar(central);
  tabMain_->setObjectName(QStringLiteral("tabMain"));
  column->addWidget(tabMain_);
  auto* pages = new QWidget(central);
  column->addWidget(pages, 1);
  auto* stack = new QStackedLayout(pages);
  // StackAll keeps the layout from hiding every frame but the current one, so hide, show and raise
  // on the frames themselves decide which page is seen.
  stack->setStackingMode(QStackedLayout::StackAll);
  for (int i = 0; i < 6; ++i) {
    fraMain_[i] = new QFrame(pages);
    fraMain_[i]->setObjectName(QStringLiteral("fraMain%1").arg(i));
    stack->addWidget(fraMain_[i]);
  }
  setCentralWidget(central);
  BuildPage1(fraMain_[1]);
  BuildGridPages();
  // Installed last, so events do not reach the filter while the pages are still being built.
  qApp->installEventFilter(this);
}

FrmMain::~FrmMain() { qApp->removeEventFilter(this); }

QString FrmMain::ProgramTitle() const { return QStringLiteral("ZPH - Version 1.30"); }
int FrmMain::CurrentTab() const { return intCurTab_; }
bool& FrmMain::Busy() { return blnBusy_; }
GridControl* FrmMain::GridOfTab(int) const { return nullptr; }

void FrmMain::BuildMenus() {}
void FrmMain::BuildPage1(QWidget*) {}
void FrmMain::BuildGridPages() {}
void FrmMain::Load() { loaded_ = true; }
void FrmMain::Initialize() {}
void FrmMain::ReadData() {}
void FrmMain::ApplyRunType(int) {}
void FrmMain::SelectTab(int tab) { intCurTab_ = tab; }
void FrmMain::ShowPage(int tab) { intCurTab_ = tab; }
void FrmMain::DrawMap() {}
void FrmMain::EditCommand(int) {}
void FrmMain::ReportError(int, const QString&) {}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  return QMainWindow::eventFilter(watched, event);
}

void FrmMain::closeEvent(QCloseEvent* event) {
  // With no callback set the window simply closes; only a callback that returns false keeps it
  // open.
  if (onCloseRequest && !onCloseRequest()) {
    event->ignore();
    return;
  }
  event->accept();
}

void FrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window is shown again after each hide; loaded_ keeps Load to the first time.
  if (!loaded_) Load();
}

}  // namespace zph
